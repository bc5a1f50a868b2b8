/*
 * Builds the 200-row stage plan by computing rows from formulas, then overwriting seven of them
 * with fixed numbers. Within a row the order matters: the tile count sets the layer range and
 * gimmicks, these set the time limit, and the limit sets the star times. Variation comes from a
 * hash of the stage number rather than a random generator, so each run gives the same table.
 */
#include "StagePlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int MaxTimeLimit = 392;

int RoundTo(double value, int step) {
    return static_cast<int>(std::lround(value / step)) * step;
}

int Percent(int part, int whole) {
    return static_cast<int>(std::lround(100.0 * part / whole));
}

// A number in [0, 1) that varies from stage to stage without a visible pattern.
double Wobble(int stage, int salt) {
    // Unsigned overflow wraps, so the result is repeatable. Each kind of draw passes its own salt
    // (1 for tiles, 2 to 5 for gimmicks, 6 for stars), which keeps the draws of one stage apart.
    uint32_t h = static_cast<uint32_t>(stage) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h % 1000) / 1000.0;
}

int PlannedTiles(int stage) {
    // Stage 1 must leave before the curve: t would be negative there, and pow of a negative base
    // with exponent 1.3 is NaN.
    if (stage == 1) return 8;
    // 16 at stage 2 rising to 136 at stage 200, a little faster towards the end.
    double t = (stage - 2) / 198.0;
    double tiles = 16.0 + 120.0 * std::pow(t, 1.3) + (Wobble(stage, 1) - 0.5) * 6.0;
    // The wobble shifts the curve by at most 3 tiles before rounding to a multiple of 4. Stage 101
    // has t = 0.5, so about 64.7 tiles, which gives 64 when the wobble is neutral.
    return std::clamp(RoundTo(tiles, 4), 12, 136);
}

void LayerRange(int tiles, int& minLayers, int& maxLayers) {
    if (tiles <= 12) {
        minLayers = 1, maxLayers = 2;
    } else if (tiles <= 28) {
        minLayers = 2, maxLayers = 2;
    } else if (tiles <= 44) {
        minLayers = 2, maxLayers = 3;
    } else if (tiles <= 72) {
        minLayers = 3, maxLayers = 3;
    } else if (tiles <= 100) {
        minLayers = 3, maxLayers = 4;
    } else if (tiles <= 120) {
        minLayers = 4, maxLayers = 4;
    } else {
        minLayers = 4, maxLayers = 5;
    }
}

int EvenAtMost(int value, int limit) {
    value = std::min(value, limit);
    // Rounds down after the cap, so the limit still holds: value 6 with limit 5 gives 4.
    return value - value % 2;
}

// Needs p.tiles already set. The thresholds lie one past stages 21, 36 and 52, whose fixed rows
// carry the first hidden, time and dust tiles. The draws are separate, so a stage may get several
// gimmicks or none.
void PlanGimmicks(StagePlan& p) {
    int s = p.stage;
    if (s >= 22 && Wobble(s, 2) < 0.6) {
        // The share grows from 12 % at stage 22 to 32 % at stage 200. Stage 111 gets 22 %, so 72
        // tiles would give 16 hidden ones.
        double share = 0.12 + 0.2 * (s - 22) / 178.0;
        p.hidden = std::max(2, static_cast<int>(std::lround(p.tiles * share)));
    }
    if (s >= 37 && Wobble(s, 3) < 0.45) p.timeTiles = EvenAtMost(s < 80 ? 2 : (s < 140 ? 4 : 6), p.tiles / 8);
    if (s >= 53 && Wobble(s, 4) < 0.4) p.dustTiles = EvenAtMost(Wobble(s, 5) < 0.5 ? 2 : 4, p.tiles / 8);
}

}  // namespace

std::vector<int> StagePlan::DesignNumbers() {
    // Position is stage number minus one. These 56 entries and the 144 from the loop make exactly
    // the 200 that Table indexes.
    std::vector<int> numbers = {303, 305, 513, 514, 515, 516, 517, 314, 315, 316, 317, 319, 320, 321,
                                322, 323, 324, 325, 326, 327, 332, 333, 334, 328, 335, 336, 337, 518,
                                519, 338, 339, 340, 520, 341, 342, 343, 344, 345, 346, 347, 348, 349,
                                350, 351, 356, 352, 353, 354, 355, 357, 521, 358, 359, 361, 362, 364};
    for (int n = 365; n <= 508; ++n) numbers.push_back(n);
    return numbers;
}

int StagePlan::TimeFor(int tiles, int layers, int hidden, int timeTiles, int dustTiles) {
    // Larger boards get less time per tile: 3.4 s at 16 tiles, 2.4 s at 136. For 72 tiles on 3
    // layers without gimmicks this gives 211.2 + 6 = 217.2, rounded to 218.
    double perTile = 3.4 - 1.0 * (tiles - 16) / 120.0;
    double seconds =
        tiles * perTile + std::max(0, layers - 2) * 6 + timeTiles * 1.5 + dustTiles * 2.5 + hidden * 0.5;
    return std::min(MaxTimeLimit, RoundTo(seconds, 2));
}

void StagePlan::SetStars(StagePlan& plan, double where) {
    // Without a limit the star times keep their present values, and the percentages below never
    // divide by zero.
    if (plan.maxTime <= 0) return;
    plan.star3Time = static_cast<int>(std::lround(plan.maxTime * (0.435 + 0.04 * where)));
    plan.star2Time = static_cast<int>(std::lround(plan.maxTime * (0.265 + 0.02 * where)));
    while (Percent(plan.star3Time, plan.maxTime) < 43) ++plan.star3Time;
    while (Percent(plan.star3Time, plan.maxTime) > 48) --plan.star3Time;
    while (Percent(plan.star2Time, plan.maxTime) < 26) ++plan.star2Time;
    while (Percent(plan.star2Time, plan.maxTime) > 29) --plan.star2Time;
}

std::vector<StagePlan> StagePlan::Table() {
    std::vector<int> numbers = DesignNumbers();
    std::vector<StagePlan> table;
    for (int s = 1; s <= 200; ++s) {
        StagePlan p;
        p.stage = s;
        p.designNumber = numbers[static_cast<size_t>(s - 1)];
        p.tiles = PlannedTiles(s);
        LayerRange(p.tiles, p.minLayers, p.maxLayers);
        // Now and then a tall heap among the big stages.
        if (p.tiles >= 104 && s % 5 == 0) p.minLayers = 5;
        PlanGimmicks(p);
        p.maxTime = TimeFor(p.tiles, p.minLayers, p.hidden, p.timeTiles, p.dustTiles);
        SetStars(p, Wobble(s, 6));
        table.push_back(p);
    }
    // The rows the first stages are known by.
    auto fix = [&](int s, int tiles, int layers, int maxTime, int star3, int star2, int hidden, int time,
                   int dust) {
        // Stage and design number stay as planned; the star times are taken as given, without
        // SetStars.
        StagePlan& p = table[static_cast<size_t>(s - 1)];
        p.tiles = tiles;
        p.minLayers = p.maxLayers = layers;
        p.maxTime = maxTime;
        p.star3Time = star3;
        p.star2Time = star2;
        p.hidden = hidden;
        p.timeTiles = time;
        p.dustTiles = dust;
        p.fixedRow = true;
    };
    fix(1, 8, 1, -1, 400, 200, 0, 0, 0);
    fix(2, 16, 2, -1, 400, 200, 0, 0, 0);
    fix(3, 16, 2, 56, 24, 16, 0, 0, 0);
    fix(21, 20, 2, 60, 26, 16, 5, 0, 0);
    fix(36, 20, 2, 70, 30, 20, 0, 2, 0);
    fix(52, 24, 2, 72, 31, 19, 0, 0, 4);
    fix(200, 136, 4, 340, 163, 95, 46, 6, 4);
    return table;
}
