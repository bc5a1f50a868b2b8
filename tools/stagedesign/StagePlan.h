#pragma once

#include <vector>

// What one stage of the table must be: its design number, size, depth, gimmicks and clock. The
// layout is designed to meet it.
struct StagePlan {
    int stage = 0;  // 1-based position in the table
    int designNumber = 0;
    int tiles = 0;
    int minLayers = 1;
    int maxLayers = 1;
    int hidden = 0;
    int timeTiles = 0;
    int dustTiles = 0;
    int maxTime = -1;  // -1: no time limit
    int star3Time = 400;
    int star2Time = 200;
    bool fixedRow = false;  // a row the table is known by: its numbers stand as given

    // The whole table's plan: a gentle rise from 8 to 136 tiles, hidden tiles from stage 21, time
    // tiles from 36, dust tiles from 52, and the fixed rows the game's first stages are known by.
    static std::vector<StagePlan> Table();
    static std::vector<int> DesignNumbers();
    // Seconds for a board of this size, depth and gimmicks (even, at most 392).
    static int TimeFor(int tiles, int layers, int hidden, int timeTiles, int dustTiles);
    // Star thresholds at 43-48 % and 26-29 % of the limit (rounded to whole per cent).
    static void SetStars(StagePlan& plan, double where);
};
