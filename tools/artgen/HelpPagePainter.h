#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FontLibrary.h"
#include "SpriteCatalog.h"
#include "SpriteWriter.h"
#include "TileAtlas.h"

namespace artgen {

// The nine illustrated how-to-play pages, in Japanese and in Korean, drawn from the tile faces and UI sprites
// and written as Help/<Language>/Help1..9.png.
class HelpPagePainter {
  public:
    static constexpr int PageCount = 9;
    static constexpr int Width = 580;
    static constexpr int Height = 720;

    HelpPagePainter(const FontLibrary& fonts, const TileAtlas& atlas, const SpriteCatalog& catalog,
                    const SpriteWriter& sprites);

    // Writes <artFolder>/Help/Japanese/HelpN.png and <artFolder>/Help/Korean/HelpN.png.
    void Save(const std::string& artFolder) const;
    // The pages in order: the nine Japanese, then the nine Korean ones.
    const std::vector<std::unique_ptr<Canvas>>& Pages() const { return pages_; }
    static const std::vector<std::string>& Languages();

  private:
    enum class TileLook { Normal, Selected, Blocked, Hinted };

    void PaintPage(cairo_t* cr, int page, int language) const;
    void Illustrate(cairo_t* cr, int page) const;
    void PaintTile(cairo_t* cr, const std::string& face, double x, double y, double w, TileLook look) const;
    void PaintSprite(cairo_t* cr, const std::string& name, double cx, double cy, double width) const;

    const FontLibrary& fonts_;
    const TileAtlas& atlas_;
    std::map<std::string, const Canvas*> sprites_;
    std::vector<std::unique_ptr<Canvas>> pages_;
};

}  // namespace artgen
