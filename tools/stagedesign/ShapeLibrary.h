#pragma once

#include <string>
#include <vector>

// A flat picture for the bottom layer of a stage: rows of tiles, '#' a tile and '.' a gap, one
// character per whole tile; every row is centred on the board on its own, so rows of different
// widths sit half a tile apart.
struct Shape {
    std::string name;
    std::vector<std::string> rows;
    // Rows one cell apart instead of touching (a looser, more open picture).
    bool spacedRows = false;
};

// The designer's pictures: classic heaps, geometric figures, letters and animals in many sizes.
class ShapeLibrary {
  public:
    static const std::vector<Shape>& All();
    // The tile positions (row, column of the top-left cell) of a picture on the bottom layer.
    static std::vector<std::pair<int, int>> Positions(const Shape& shape);
    static int TileCount(const Shape& shape);
};
