/*
 * Paints each face on a canvas of its own, copies it into a grid with its gutter and records its
 * rectangle under the face name. All of this happens in the constructor; Save writes the finished
 * image and description.
 */
#include "TileAtlas.h"

#include <fstream>
#include <stdexcept>

#include "PixelCopy.h"
#include "TileFaces.h"
#include "TilePainter.h"
#include "TileStyle.h"

namespace artgen {

TileAtlas::TileAtlas(const FontLibrary& fonts, TileLook look) : look_(look), faces_(TileFaceNames()) {
    const int pitchX = TileStyle::Width + 2 * Gutter, pitchY = TileStyle::Height + 2 * Gutter;
    // Rounds up so a partly filled last row gets space: 55 faces give (55 + 7) / 8 = 7 rows.
    const int rows = (static_cast<int>(faces_.size()) + Columns - 1) / Columns;
    image_ = std::make_unique<Canvas>(Columns * pitchX, rows * pitchY);
    TilePainter painter(fonts, look);
    description_["cellWidth"] = TileStyle::Width;
    description_["cellHeight"] = TileStyle::Height;
    nlohmann::ordered_json rects = nlohmann::ordered_json::object();
    for (size_t i = 0; i < faces_.size(); ++i) {
        Canvas cell(TileStyle::Width, TileStyle::Height);
        painter.Paint(cell.Cr(), faces_[i]);
        // Face 9 sits in column 1, row 1: x = 132 + 2 = 134 and y = 176 + 2 = 178, the corner
        // inside the gutter.
        int x = static_cast<int>(i % Columns) * pitchX + Gutter;
        int y = static_cast<int>(i / Columns) * pitchY + Gutter;
        pixels::BlitWithGutter(cell.Surface(), image_->Surface(), x, y, Gutter);
        rects[faces_[i]] = {x, y, TileStyle::Width, TileStyle::Height};
    }
    description_["faces"] = rects;
}

void TileAtlas::Save(const std::string& folder) const {
    const std::string base = folder + "/" + look_.AtlasName();
    image_->SavePng(base + ".png");
    std::ofstream out(base + ".json", std::ios::binary);
    out << description_.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + base + ".json");
}

}  // namespace artgen
