#pragma once

#include <string>

#include "FontLibrary.h"

namespace artgen {

// Draws all of the game's art into a folder: the tile atlases of every look, the UI sprites, the help pages
// and, on request, the art sheet.
class ArtGenerator {
  public:
    struct Options {
        std::string outFolder;
        std::string sheetPath;  // empty: no sheet
        std::string kanjiFont = FontLibrary::DefaultKanjiFont;
        std::string latinFont = FontLibrary::DefaultLatinFont;
        std::string hangulFont = FontLibrary::DefaultHangulFont;
    };

    explicit ArtGenerator(Options options) : options_(std::move(options)) {}
    // Throws std::runtime_error with a readable message on any failure (missing font, unwritable folder).
    void Run() const;

  private:
    Options options_;
};

}  // namespace artgen
