/*
 * Derives the board's scale and the camera's distance from the cells a stage occupies, using fixed
 * steps rather than a formula.
 */
#include "play/BoardFraming.h"

#include <algorithm>
#include <cstdlib>

int BoardFraming::Extent(const MstStage& stage) {
    int d = 0;
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        for (int z = 0; z < BoardSize::SlotSize; ++z) {
            for (int x = 0; x < BoardSize::SlotSize; ++x) {
                if (!SlotData::IsPiece(stage.CellType(dan, z, x))) continue;
                // A piece at column 2, row 12 lies 7 and 3 cells from the centre, so it counts as
                // 7.
                d = std::max({d, std::abs(x - centerIndex), std::abs(z - centerIndex)});
            }
        }
    }
    return d;
}

float BoardFraming::ScaleFor(int extent) {
    switch (extent) {
        case 6:
            return 0.95f;
        case 7:
            return 0.9f;
        case 8:
            return 0.85f;
        case 9:
            return 0.8f;
        default:
            return 1.0f;
    }
}

float BoardFraming::CameraDistance(int smallestRow, int largestRow) {
    const int a = largestRow, b = smallestRow;
    // The widest spans are tested first: rows 2 to 13 give 1.1, rows 5 to 13 give 2.0.
    if (a > 17 || b < 1) return 1.0f;
    if (a > 15 || b < 3) return 1.1f;
    if (b > 4 && a < 14) return 2.0f;
    return 1.71f;
}
