#pragma once

#include <vector>

// What a full check of the board found: the tiles left, the free ones and the free pairs.
struct UsePieceCheckResult {
    int activeSlotCount = 0;
    std::vector<int> freeTiles;
    int sameSlotCount = 0;       // pairs of free tiles with the same face
    std::vector<int> sameTiles;  // free tiles that have a free partner
};
