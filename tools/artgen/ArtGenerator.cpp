/*
 * Builds the art in order of need: the fonts, the atlases, the UI sprites, then the help pages,
 * which take the first atlas and the sprites as input. The images stay in memory once saved, and
 * the optional sheet is composed from those same surfaces, not read back from disk. What the sheet
 * points to must therefore live until its Save at the end of Run.
 */
#include "ArtGenerator.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "ArtSheet.h"
#include "HelpPagePainter.h"
#include "SpriteWriter.h"
#include "TileAtlas.h"
#include "UiSprites.h"

namespace artgen {

void ArtGenerator::Run() const {
    FontLibrary fonts(options_.kanjiFont, options_.latinFont, options_.hangulFont);
    const std::string uiFolder = options_.outFolder + "/UI";
    std::error_code error;
    std::filesystem::create_directories(uiFolder, error);
    if (error) throw std::runtime_error("cannot create " + uiFolder + ": " + error.message());

    // One atlas per look; the game loads only the one the player chose.
    std::vector<std::unique_ptr<TileAtlas>> atlases;
    for (const TileLook& look : TileLook::All()) {
        atlases.push_back(std::make_unique<TileAtlas>(fonts, look));
        atlases.back()->Save(options_.outFolder);
    }
    // The first look feeds the help pages and is the one shown at full size on the sheet, so there
    // must be at least one look.
    const TileAtlas& atlas = *atlases.front();
    SpriteCatalog catalog = UiSprites(fonts);
    SpriteWriter sprites(catalog);
    sprites.Save(uiFolder);
    HelpPagePainter help(fonts, atlas, catalog, sprites);
    help.Save(options_.outFolder);
    if (options_.sheetPath.empty()) return;

    // The sheet shows each face cut out of the atlas, so a reviewer sees exactly what the game loads.
    ArtSheet sheet(fonts);
    sheet.BeginSection("Tile faces (Tiles.png, 128 x 172 cells)");
    std::vector<std::unique_ptr<Canvas>> cells;
    for (const auto& each : atlases) {
        if (each.get() != &atlas)
            sheet.BeginSection("Tile faces (" + each->Look().AtlasName() + ".png, half size)");
        for (const auto& [name, rect] : each->Description()["faces"].items()) {
            auto cell = std::make_unique<Canvas>(rect[2], rect[3]);
            // Shifting the atlas by minus the cell's corner puts that corner on the canvas origin:
            // for a rect starting at (128, 172), canvas pixel (0, 0) shows atlas pixel (128, 172).
            cairo_set_source_surface(cell->Cr(), each->Image().Surface(), -rect[0].get<double>(),
                                     -rect[1].get<double>());
            cairo_paint(cell->Cr());
            sheet.AddItem(name, cell->Surface(), each.get() == &atlas ? 1.0 : 0.5);
            // The sheet keeps only a bare surface pointer, so the canvas is held here until Save;
            // moving the unique_ptr does not move the canvas.
            cells.push_back(std::move(cell));
        }
    }
    const auto& specs = catalog.Sprites();
    sheet.BeginSection("UI sprites (UI/<Name>.png)");
    for (size_t i = 0; i < specs.size(); ++i)
        if (!specs[i].onSheetSmall) {
            // A 720 x 1280 sprite is shown at 180 x 320, while one of 600 x 240 keeps its size.
            double largest = std::max(specs[i].width, specs[i].height);
            sheet.AddItem(specs[i].name, sprites.Images()[i]->Surface(), largest > 800 ? 0.25 : 1.0);
        }
    sheet.BeginSection("Stage pictures (half size)");
    for (size_t i = 0; i < specs.size(); ++i)
        if (specs[i].onSheetSmall) sheet.AddItem(specs[i].name, sprites.Images()[i]->Surface(), 0.5);
    sheet.BeginSection("Help pages (Help/<Language>/HelpN.png, half size)");
    for (size_t i = 0; i < help.Pages().size(); ++i) {
        // Pages lie language by language, PageCount to each, so the quotient picks the language
        // and the remainder, plus one, the page number.
        const std::string& language = HelpPagePainter::Languages()[i / HelpPagePainter::PageCount];
        const std::string name = "Help" + std::to_string(i % HelpPagePainter::PageCount + 1);
        sheet.AddItem(language + "/" + name, help.Pages()[i]->Surface(), 0.5);
    }
    sheet.Save(options_.sheetPath);
}

}  // namespace artgen
