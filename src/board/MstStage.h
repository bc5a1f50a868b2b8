#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardSize.h"
#include "board/SlotData.h"

// One layer of cells, indexed [row][column].
using SlotGrid = std::array<std::array<SlotData, BoardSize::SlotSize>, BoardSize::SlotSize>;

// A parsed stage: ten layers of cells, the time limit and the two star thresholds. While a stage is
// played its cells are also the live occupancy map of the board.
class MstStage {
  public:
    static constexpr int defaultMaxTime = 600;
    static constexpr int defaultStar3Time = 400;
    static constexpr int defaultStar2Time = 200;

    int stageNumber = 0;
    std::vector<SlotGrid> slotArrayList;
    int maxTime = defaultMaxTime;
    int star3Time = defaultStar3Time;
    int star2Time = defaultStar2Time;
    std::string originalString;

    // Ten empty layers and the default times.
    MstStage();
    // Parses a stage text; a text that does not parse logs an error and leaves an empty stage whose
    // IsValid() is false.
    explicit MstStage(std::string_view stageString);

    // Parses a stage text; on failure returns nothing and, when asked, says why.
    static std::optional<MstStage> TryParse(std::string_view stageString, std::string* error = nullptr);

    bool IsValid() const { return parseError.empty(); }
    const std::string& ParseError() const { return parseError; }

    // The cell's type; cells outside the grid read as empty.
    SlotData::SlotType CellType(int dan, int z, int x) const;
    void SetCellType(int dan, int z, int x, SlotData::SlotType type);

    bool HasTimeLimit() const { return maxTime > 0; }
    // Stars a clear earns with this much time left: 3 without a limit or at/above the 3-star
    // threshold (whole seconds), 2 at/above the 2-star threshold, else 1.
    int StarsFor(float remainingTime) const;

    // Tiles (top-left cells of a piece type), optionally of one type only.
    int PieceCount() const;
    int PieceCount(SlotData::SlotType type) const;
    // Layers up to and including the highest that holds a cell that is not empty.
    int UsedLayerCount() const;

    // The single-line stage text: design number, the used layers, then "-1" without a time limit or
    // the three times.
    std::string ToStageText() const;

  private:
    std::string parseError;

    void FillEmptyLayers();
};
