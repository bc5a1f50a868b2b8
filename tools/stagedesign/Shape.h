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
