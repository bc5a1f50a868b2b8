#pragma once

#include <string>

#include "engine/render/Color.h"

// The board's look as the player chose it in the display settings: the face set and its size (one tile
// atlas each) and the table's cloth. A stored value this version does not know reads as the classic set
// on the green table.
class BoardTheme {
  public:
    enum class FaceSet { Classic, Contrast };
    enum class Table { Green, Navy };

    static FaceSet Faces();
    static Table TableColor();
    static bool LargeFaces();

    // The resource name (without extension) of the atlas to load: "Art/Tiles", "Art/TilesLarge",
    // "Art/TilesContrast" or "Art/TilesContrastLarge".
    static std::string AtlasName(FaceSet faces, bool large);
    static std::string AtlasName() { return AtlasName(Faces(), LargeFaces()); }
    // The names scripts and logs use: "classic" or "contrast", "green" or "navy".
    static const char* FaceSetName(FaceSet faces);
    static const char* TableName(Table table);
    // The table's picture in Art/UI and the colour of the bars beside the board on a screen of another
    // shape.
    static std::string TablePicture(Table table);
    static eng::Color BarColor(Table table);
};
