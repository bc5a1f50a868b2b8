#pragma once

#include <string>
#include <vector>

#include "Shape.h"

// The designer's pictures: classic heaps, geometric figures, letters and animals in many sizes.
class ShapeLibrary {
  public:
    static const std::vector<Shape>& All();
    // The tile positions (row, column of the top-left cell) of a picture on the bottom layer.
    static std::vector<std::pair<int, int>> Positions(const Shape& shape);
    static int TileCount(const Shape& shape);
};
