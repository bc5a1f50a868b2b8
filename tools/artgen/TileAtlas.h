#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FontLibrary.h"
#include "TileLook.h"

namespace artgen {

// The atlas of every tile face in one look: one opaque 128 x 172 cell per face, with a repeated-edge gutter
// around each, and its description mapping face names to pixel rectangles.
class TileAtlas {
  public:
    static constexpr int Columns = 8;
    static constexpr int Gutter = 2;

    explicit TileAtlas(const FontLibrary& fonts, TileLook look = {});

    const Canvas& Image() const { return *image_; }
    const nlohmann::ordered_json& Description() const { return description_; }
    const std::vector<std::string>& Faces() const { return faces_; }

    const TileLook& Look() const { return look_; }

    // Writes <AtlasName>.png and <AtlasName>.json into `folder` ("Tiles.png" for the classic look).
    void Save(const std::string& folder) const;

  private:
    TileLook look_;
    std::vector<std::string> faces_;
    std::unique_ptr<Canvas> image_;
    nlohmann::ordered_json description_;
};

}  // namespace artgen
