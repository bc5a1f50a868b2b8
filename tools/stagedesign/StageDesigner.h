#pragma once

#include <string>
#include <vector>

#include "DesignedStage.h"
#include "StagePlan.h"
#include "TileLayout.h"
#include "board/MstStage.h"

// Designs the built-in stage table and the editor's templates: for every planned stage it tries
// pictures and stacking rules of about the planned size, trims them to the exact tile count keeping
// the mirror symmetry, places the gimmick tiles, and keeps the first layout whose deals the greedy
// simulation clears often enough.
class StageDesigner {
  public:
    // The least p a layout must reach to be kept, and the deals p is measured over.
    static constexpr double WantedShare = 0.08;
    static constexpr int TrialDeals = 1500;
    static constexpr int FinalDeals = 4000;

    static std::vector<DesignedStage> DesignStages();
    static std::vector<MstStage> DesignPresets();

    // Takes tiles with nothing on them away (mirror pairs first, upper layers first) until the
    // layout has `tiles` tiles. False when it cannot.
    static bool TrimTo(TileLayout& layout, int tiles);
    // Turns ordinary tiles into time, dust and hidden tiles, in mirror pairs where it can.
    static void PlaceGimmicks(TileLayout& layout, int hidden, int timeTiles, int dustTiles, uint32_t seed);
    // A template's text: design number and layers, ending in "_" so the times take their defaults.
    static std::string PresetText(const MstStage& stage);
    // Stage 1: two columns of four tiles, as the players meet it.
    static TileLayout FirstStage();
};
