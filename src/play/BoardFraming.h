#pragma once

#include "board/MstStage.h"

// How far the board is zoomed and how close the camera comes, from the stage's extent: the farthest
// top-left cell from the centre cell sets the scale, the first and last rows the camera distance.
class BoardFraming {
  public:
    static constexpr int centerIndex = 9;

    // The largest distance (in cells, along a row or a column) of a piece cell from the centre.
    static int Extent(const MstStage& stage);
    // 0.95, 0.9, 0.85, 0.8 for extents 6 to 9; 1 otherwise.
    static float ScaleFor(int extent);
    // The camera's local z from the smallest (b) and largest (a) row of the tiles' top-left cells.
    static float CameraDistance(int smallestRow, int largestRow);
};
