#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FontLibrary.h"

namespace artgen {

// The atlas of every tile face: one opaque 128 x 172 cell per face, with a repeated-edge gutter around each,
// and its description mapping face names to pixel rectangles.
class TileAtlas {
  public:
    static constexpr int Columns = 8;
    static constexpr int Gutter = 2;

    explicit TileAtlas(const FontLibrary& fonts);

    const Canvas& Image() const { return *image_; }
    const nlohmann::ordered_json& Description() const { return description_; }
    const std::vector<std::string>& Faces() const { return faces_; }

    // Writes Tiles.png and Tiles.json into `folder`.
    void Save(const std::string& folder) const;

  private:
    std::vector<std::string> faces_;
    std::unique_ptr<Canvas> image_;
    nlohmann::ordered_json description_;
};

}  // namespace artgen
