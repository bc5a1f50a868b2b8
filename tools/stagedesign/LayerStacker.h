#pragma once

#include <string>

#include "TileLayout.h"

// Builds the upper layers of a layout from the one below, layer by layer, by a rule per layer:
//   'O' half a tile right and down, resting on four tiles (a pyramid step);
//   'H' half a tile right, resting on two tiles of a row;
//   'R' straight above every tile that has row neighbours on both sides;
//   'C' straight above every tile with neighbours on all four sides;
//   'A' straight above every tile (a tower).
class LayerStacker {
  public:
    // Applies rules[0] to build layer 1, rules[1] for layer 2 ... until `layers` layers stand or a
    // rule places nothing. Returns the layers built.
    static int Stack(TileLayout& layout, const std::string& rules, int layers);
    static int AddLayer(TileLayout& layout, int fromDan, char rule);
};
