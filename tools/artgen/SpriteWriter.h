#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "SpriteCatalog.h"

namespace artgen {

// Paints every sprite of a catalog and writes them as UI/<Name>.png plus UI/Sprites.json.
class SpriteWriter {
  public:
    explicit SpriteWriter(const SpriteCatalog& catalog);

    void Save(const std::string& uiFolder) const;
    const std::vector<std::unique_ptr<Canvas>>& Images() const { return images_; }
    const nlohmann::ordered_json& Description() const { return description_; }

  private:
    const SpriteCatalog& catalog_;
    std::vector<std::unique_ptr<Canvas>> images_;
    nlohmann::ordered_json description_;
};

}  // namespace artgen
