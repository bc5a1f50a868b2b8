/*
 * Checks finished stage and template texts against the figures they must have. Each text is
 * parsed, counted and compared with fixed limits, with the design numbers of the plan table and
 * with a few rows known exactly; the board is also examined for shape and support. Findings are
 * gathered as sentences instead of stopping at the first, so an empty list means that every check
 * passed.
 */
#include "StageFigures.h"

#include <cmath>
#include <optional>

#include "StagePlan.h"
#include "TileLayout.h"
#include "board/BoardModel.h"

namespace {

using SlotType = SlotData::SlotType;

// The initialisers below depend on this field order. A maxTime of -1, as in the first two rows, is
// not positive, so CheckStages skips the percentage checks for it.
struct KnownRow {
    int stage, designNumber, layers, tiles, maxTime, star3, star2, hidden, time, dust;
};

// The rows of the table the game is known by.
const KnownRow knownRows[] = {
    {1, 303, 1, 8, -1, 400, 200, 0, 0, 0},      {2, 305, 2, 16, -1, 400, 200, 0, 0, 0},
    {3, 513, 2, 16, 56, 24, 16, 0, 0, 0},       {21, 332, 2, 20, 60, 26, 16, 5, 0, 0},
    {36, 343, 2, 20, 70, 30, 20, 0, 2, 0},      {52, 358, 2, 24, 72, 31, 19, 0, 0, 4},
    {200, 508, 4, 136, 340, 163, 95, 46, 6, 4},
};

std::string Where(int stage) {
    return "stage " + std::to_string(stage) + ": ";
}

// Looks at the first stage in two ways: through the parsed cells, and through the characters of
// its text. The text must reach row 5, since compare throws when its start lies past the end.
void CheckFirstStage(const MstStage& stage, std::vector<std::string>& problems) {
    // Top-left cells of the eight tiles, the same places that StageDesigner::FirstStage fills.
    const int corners[8][2] = {{4, 7}, {4, 11}, {7, 7}, {7, 11}, {10, 7}, {10, 11}, {13, 7}, {13, 11}};
    for (auto [z, x] : corners) {
        if (stage.CellType(0, z, x) != SlotType::Main) {
            problems.push_back(Where(1) + "no ordinary tile at (4.." + std::to_string(z) + ", " +
                               std::to_string(x) + ")");
        }
    }
    std::string text = stage.originalString;
    auto layerStart = text.find('_') + 1;
    // A row takes 21 characters, 20 cells and one separator, so row 4 starts 84 characters after
    // the first underscore and row 5 after 105. The non-zero characters stand at columns 7, 8, 11
    // and 12, the cells covered by the two tiles there.
    if (text.compare(layerStart + 4 * 21, 20, "0000000A100A10000000") != 0 ||
        text.compare(layerStart + 5 * 21, 20, "00000002300230000000") != 0) {
        problems.push_back(Where(1) + "rows 4 and 5 differ from the first stage's");
    }
}

// BoardModel judges the board as a whole, TileLayout the support of each tile.
void CheckLayout(int n, const MstStage& stage, std::vector<std::string>& problems) {
    BoardModel board(stage);
    if (!board.IsWellFormed()) problems.push_back(Where(n) + board.LayoutProblem());
    TileLayout layout = TileLayout::FromStage(stage);
    for (const TilePos& t : layout.Tiles()) {
        if (!layout.IsSupported(t.dan, t.z, t.x)) {
            problems.push_back(Where(n) + "tile at layer " + std::to_string(t.dan) + " row " +
                               std::to_string(t.z) + " column " + std::to_string(t.x) +
                               " does not rest on tiles below");
            // One unsupported tile is enough to report; others in the same stage would only repeat
            // the message.
            break;
        }
    }
}

}  // namespace

// Rounds to the nearest whole percent, so 24 of 56 (42.86) counts as 43. The whole must not be
// zero; CheckStages calls it only for positive limits.
int StageFigures::PercentOf(int part, int whole) {
    return static_cast<int>(std::lround(100.0 * part / whole));
}

StageFigures::Counts StageFigures::CountsOf(const MstStage& stage) {
    Counts c;
    c.tiles = stage.PieceCount();
    c.layers = stage.UsedLayerCount();
    c.hidden = stage.PieceCount(SlotType::Gim3);
    c.timeTiles = stage.PieceCount(SlotType::Gim1);
    c.dustTiles = stage.PieceCount(SlotType::Gim2);
    return c;
}

// Position in the list decides the stage number: entry 0 is stage 1. A wrong number of entries is
// noted, but those present are still checked.
std::vector<std::string> StageFigures::CheckStages(const std::vector<std::string>& entries) {
    std::vector<std::string> problems;
    if (entries.size() != 200) problems.push_back(std::to_string(entries.size()) + " entries instead of 200");
    std::vector<int> numbers = StagePlan::DesignNumbers();
    int longest = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        std::string error;
        std::optional<MstStage> parsed = MstStage::TryParse(entries[i], &error);
        if (!parsed) {
            problems.push_back(Where(n) + error);
            // Without a parsed stage there is nothing to count, so the remaining checks are
            // skipped for this entry.
            continue;
        }
        const MstStage& stage = *parsed;
        Counts c = CountsOf(stage);
        // The first condition keeps surplus entries from reading past the end of the design
        // numbers.
        if (i < numbers.size() && stage.stageNumber != numbers[i]) {
            problems.push_back(Where(n) + "design number " + std::to_string(stage.stageNumber) +
                               " instead of " + std::to_string(numbers[i]));
        }
        if (c.layers < 1 || c.layers > 5) problems.push_back(Where(n) + std::to_string(c.layers) + " layers");
        if (c.tiles < 8 || c.tiles > 136 || c.tiles % 4 != 0)
            problems.push_back(Where(n) + std::to_string(c.tiles) + " tiles");
        if (c.timeTiles % 2 != 0 || c.dustTiles % 2 != 0)
            problems.push_back(Where(n) + "odd count of time or dust tiles");
        // Each kind of special tile has a first stage, which matches the known rows: 21 has hidden
        // tiles, 36 time tiles and 52 dust tiles.
        if (c.hidden > 0 && n < 21) problems.push_back(Where(n) + "hidden tiles before stage 21");
        if (c.timeTiles > 0 && n < 36) problems.push_back(Where(n) + "time tiles before stage 36");
        if (c.dustTiles > 0 && n < 52) problems.push_back(Where(n) + "dust tiles before stage 52");
        if (stage.maxTime > 392)
            problems.push_back(Where(n) + "time limit " + std::to_string(stage.maxTime) + " s");
        if (stage.maxTime > 0) {
            longest = std::max(longest, stage.maxTime);
            int p3 = PercentOf(stage.star3Time, stage.maxTime),
                p2 = PercentOf(stage.star2Time, stage.maxTime);
            // Both bounds are included and apply to the rounded percentage: the known stage 3 with
            // 24 and 16 of 56 seconds gives 43 and 29 and passes.
            if (p3 < 43 || p3 > 48)
                problems.push_back(Where(n) + "3-star threshold at " + std::to_string(p3) + " %");
            if (p2 < 26 || p2 > 29)
                problems.push_back(Where(n) + "2-star threshold at " + std::to_string(p2) + " %");
        }
        CheckLayout(n, stage, problems);
        if (n == 1) CheckFirstStage(stage, problems);
        // Stages without a known row pass through unchecked here; a mismatch in any field gives
        // one message for the whole row.
        for (const KnownRow& row : knownRows) {
            if (row.stage != n) continue;
            bool same = stage.stageNumber == row.designNumber && c.layers == row.layers &&
                        c.tiles == row.tiles && stage.maxTime == row.maxTime &&
                        stage.star3Time == row.star3 && stage.star2Time == row.star2 &&
                        c.hidden == row.hidden && c.timeTiles == row.time && c.dustTiles == row.dust;
            if (!same) problems.push_back(Where(n) + "differs from its known row");
        }
    }
    // Together with the upper limit checked per stage, this demands that at least one stage
    // reaches exactly 392. DesignStages raises its longest stage to meet it.
    if (longest != 392)
        problems.push_back("the longest time limit is " + std::to_string(longest) + " s, not 392 s");
    return problems;
}

// Expects what DesignPresets and PresetText produce: numbers from 1 upwards in order, text cut
// after the layers, and times left to their defaults.
std::vector<std::string> StageFigures::CheckPresets(const std::vector<std::string>& entries) {
    std::vector<std::string> problems;
    if (entries.size() != 40) problems.push_back(std::to_string(entries.size()) + " templates instead of 40");
    for (size_t i = 0; i < entries.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        std::string where = "template " + std::to_string(n) + ": ";
        std::string error;
        std::optional<MstStage> parsed = MstStage::TryParse(entries[i], &error);
        if (!parsed) {
            problems.push_back(where + error);
            continue;
        }
        if (parsed->stageNumber != n)
            problems.push_back(where + "design number " + std::to_string(parsed->stageNumber));
        // Tests the raw text, as the parsed stage no longer shows whether the times were written
        // out. The check for empty comes first because back() must not be called on an empty
        // string.
        if (entries[i].empty() || entries[i].back() != '_')
            problems.push_back(where + "does not end in \"_\"");
        int layers = parsed->UsedLayerCount();
        // Template 1 is the three-step pyramid, the others are flat.
        if (layers != (n == 1 ? 3 : 1)) problems.push_back(where + std::to_string(layers) + " layers");
        if (parsed->PieceCount() == 0) problems.push_back(where + "no tiles");
        if (parsed->maxTime != 600 || parsed->star3Time != 400 || parsed->star2Time != 200) {
            problems.push_back(where + "time fields are not the defaults");
        }
    }
    return problems;
}
