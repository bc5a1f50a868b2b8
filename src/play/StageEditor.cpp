/*
 * Edits a stage directly in its grid of cell types, where a tile is four cells: its kind at the
 * top left and Sub1 to Sub3 in the rest. Moves and deletions pass through Drop and
 * EditGenerateConfirm, and SettleAll then lets unsupported tiles fall. Generation replaces the
 * whole grid, either by stacking template layers and settling them or by placing tiles that
 * already have support. Drop and CreateRandomStage empty the shared message list first, and the
 * steps below them add to it. Save changes the stage only once SaveErrors finds nothing.
 */
#include "play/StageEditor.h"

#include <algorithm>
#include <charconv>

#include "board/BoardSize.h"
#include "board/ListShuffle.h"
#include "play/StageGenerator.h"

using SlotType = SlotData::SlotType;

namespace {

// The whole text must be one number: "12a", " 12", "+5" and values beyond int fail. A failure does
// not promise an untouched value, since "12a" still stores 12.
bool ReadInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string Verdict(bool ok) {
    return ok ? "可" : "<color=#ff0000>不可</color>";
}

}  // namespace

StageEditor::StageEditor() = default;

StageEditor::StageEditor(MstStage stage) : stage(std::move(stage)) {}

bool StageEditor::IsOccupied(int dan, int z, int x) const {
    return stage.CellType(dan, z, x) != SlotType::None;
}

// Checks space alone, not support below, because settling follows the drop. The last usable corner
// is SlotSize - 2, which leaves room for the second row and column.
bool StageEditor::isMainEmptySlot(const HeldTile& tile, int dan, int z, int x) const {
    if (x > BoardSize::SlotSize - 2 || z > BoardSize::SlotSize - 2) return false;
    if (!BoardSize::InGrid(dan, z, x)) return false;
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx) {
            if (!IsOccupied(dan, z + dz, x + dx)) continue;
            // Cells the tile itself covers count as free, so it can be shifted by a single cell.
            // Moving it from column 4 to 5 meets its own cells in column 5 and needs just column 6
            // empty.
            bool own = tile.corner && tile.corner->dan == dan && z + dz - tile.corner->z >= 0 &&
                       z + dz - tile.corner->z < 2 && x + dx - tile.corner->x >= 0 &&
                       x + dx - tile.corner->x < 2;
            if (!own) return false;
        }
    }
    return true;
}

// Stricter than isMainEmptySlot: the first row and column stay free, and a tile above the bottom
// layer needs support.
bool StageEditor::isEmptySlot(int dan, int z, int x) const {
    if (x < 1 || x > BoardSize::SlotSize - 2 || z < 1 || z > BoardSize::SlotSize - 2) return false;
    if (dan < 0 || dan >= BoardSize::DanSize) return false;
    // Row and column offsets of the corner's eight neighbours. The corner itself is left out
    // because a tile covering it would also cover three of them. The cells directly above and to
    // the left must be empty too: beside a tile in columns 5 and 6, corner column 7 is refused
    // while column 3 passes.
    const int around[][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {-1, 1}};
    for (const auto& d : around) {
        if (IsOccupied(dan, z + d[0], x + d[1])) return false;
    }
    if (dan == 0) return true;
    // One occupied cell out of four is enough, so a generated tile may overhang.
    return IsOccupied(dan - 1, z, x) || IsOccupied(dan - 1, z, x + 1) || IsOccupied(dan - 1, z + 1, x) ||
           IsOccupied(dan - 1, z + 1, x + 1);
}

void StageEditor::ClearFootprint(const Cell& corner) {
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx)
            stage.SetCellType(corner.dan, corner.z + dz, corner.x + dx, SlotType::None);
    }
}

// Overwrites the four cells without looking, so callers make sure they are free. The kind stands
// in the top-left cell alone, which lets scans with IsPiece find a tile once.
void StageEditor::WriteTile(SlotType type, const Cell& corner) {
    stage.SetCellType(corner.dan, corner.z, corner.x, type);
    stage.SetCellType(corner.dan, corner.z, corner.x + 1, SlotType::Sub1);
    stage.SetCellType(corner.dan, corner.z + 1, corner.x, SlotType::Sub2);
    stage.SetCellType(corner.dan, corner.z + 1, corner.x + 1, SlotType::Sub3);
}

std::vector<std::string> StageEditor::Drop(const HeldTile& tile, std::optional<Cell> target,
                                           bool inDeleteZone) {
    messages.clear();
    if (inDeleteZone) {
        // A palette tile has no corner, so dropping it here changes no cell and just reports the
        // deletion.
        if (tile.corner) EditGenerateConfirm(tile, std::nullopt, true);
        messages.push_back("消去");
        return messages;
    }
    std::optional<Cell> newCorner;
    if (target && isMainEmptySlot(tile, target->dan, target->z, target->x)) newCorner = target;
    // Dropping a tile on its own corner counts as no placement. A palette tile's empty corner
    // differs from any target, so it goes through. On refusal the grid needs no repair, since a
    // held tile's cells are not cleared before this point.
    if (newCorner && newCorner != tile.corner) {
        messages.push_back("移動");
        EditGenerateConfirm(tile, newCorner, false);
    } else {
        messages.push_back("配置不可");
    }
    return messages;
}

void StageEditor::EditGenerateConfirm(const HeldTile& tile, std::optional<Cell> newCorner, bool deleting) {
    // Clearing must come before writing because the two footprints may overlap. In a move from
    // column 4 to 5, clearing last would wipe the new tile's column 5.
    if (tile.corner) ClearFootprint(*tile.corner);
    if (!deleting && newCorner) WriteTile(tile.type, *newCorner);
    SettleAll(true);
}

// Works from the bottom layer up, so whatever lies under a tile has already come to rest or been
// removed when its turn comes. One pass is therefore enough.
void StageEditor::SettleAll(bool underDelete) {
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        for (int z = 0; z < BoardSize::SlotSize; ++z) {
            for (int x = 0; x < BoardSize::SlotSize; ++x) {
                if (SlotData::IsPiece(stage.CellType(dan, z, x))) UnderEmptySet(dan, z, x, underDelete);
            }
        }
    }
}

// Takes the tile down one layer at a time by counting the empty cells under it: 0 means it rests,
// 4 means it falls, 1 to 3 depends on the mode. A tile on layer 3 with nothing under it on layer 2
// and two cells filled on layer 1 falls to layer 2, then stays there or, in template mode,
// disappears.
void StageEditor::UnderEmptySet(int dan, int z, int x, bool underDelete) {
    bool firstLevel = true;
    while (dan > 0) {
        int empty = 0;
        for (int dz = 0; dz < 2; ++dz) {
            for (int dx = 0; dx < 2; ++dx) empty += IsOccupied(dan - 1, z + dz, x + dx) ? 0 : 1;
        }
        if (empty == 0) return;
        if (empty < 4) {
            // Falling onto a partial support would overlap the tile below: the tile either rests
            // on it or, in template mode, is removed.
            if (!modeTemplateDown) return;
            ClearFootprint({dan, z, x});
            // Reported just for a tile that has not fallen yet, and not while templates are being
            // stacked.
            if (firstLevel && underDelete) messages.push_back("下に空きマスが含まれていたたため消滅");
            return;
        }
        // The kind has to be read before the footprint is cleared. All four cells below are known
        // to be empty, so writing there overwrites nothing.
        SlotType type = stage.CellType(dan, z, x);
        ClearFootprint({dan, z, x});
        WriteTile(type, {dan - 1, z, x});
        --dan;
        firstLevel = false;
    }
}

// Only random generation can fail and be repeated, as the template path answers true in all cases.
// nowThinkCountAll carries over between calls, and at the limit the last, incomplete layout stays
// in the stage.
void StageEditor::CreateRandomStage(const std::vector<MstStage>& templates, eng::Random& random) {
    messages.clear();
    while (true) {
        if (modeTemplateDown ? GenerateFromTemplates(templates, random) : GenerateAtRandom(random)) return;
        ++nowThinkCountAll;
        if (nowThinkCountAll >= limitThinkCountAll) return;
    }
}

bool StageEditor::GenerateFromTemplates(const std::vector<MstStage>& templates, eng::Random& random) {
    // A new stage drops the old cells while the number and the time fields are carried over.
    MstStage fresh;
    fresh.stageNumber = stage.stageNumber;
    fresh.maxTime = stage.maxTime;
    fresh.star3Time = stage.star3Time;
    fresh.star2Time = stage.star2Time;
    stage = fresh;
    if (modeSeikei) return true;
    if (templates.empty()) {
        messages.push_back("Error: テンプレートがありません");
        // True although nothing was built: another try could not help, and false would keep
        // CreateRandomStage looping. The return also protects the modulo below from a zero size.
        return true;
    }
    std::vector<int> order(templates.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    ShuffleList(order, random);
    int layers = std::min(createDanMax, BoardSize::DanSize);
    for (int dan = 0; dan < layers; ++dan) {
        // The shuffled order is used in turn, so drawn templates repeat only after all have had a
        // turn: three templates over five layers give positions 0, 1, 2, 0, 1.
        int index = order[dan % order.size()];
        const std::optional<int>& chosen = danTemplateChoice[dan];
        // Choices count from 1, so 3 means index 2. A number outside the list falls back to the
        // drawn template, and danTemplateUsed is written for drawn layers only.
        if (chosen && *chosen >= 1 && *chosen <= static_cast<int>(templates.size()))
            index = *chosen - 1;
        else
            danTemplateUsed[dan] = templates[index].stageNumber;
        // Each layer takes a template's bottom layer. Stacked layers seldom match, so settling
        // then drops tiles or removes those half over a hole.
        stage.slotArrayList[dan] = templates[index].slotArrayList[0];
    }
    SettleAll(false);
    return true;
}

// Places tiles at random cells until createPieceMax is reached. Successful tries count as well: 30
// tiles allow at most 70 misses out of 100, and a target above 100 cannot be met. No settling is
// needed, since isEmptySlot asks for support.
bool StageEditor::GenerateAtRandom(eng::Random& random) {
    MstStage fresh;
    fresh.stageNumber = stage.stageNumber;
    fresh.maxTime = stage.maxTime;
    fresh.star3Time = stage.star3Time;
    fresh.star2Time = stage.star2Time;
    stage = fresh;
    if (modeSeikei) return true;
    int placed = 0;
    int attempts = 0;
    int layers = std::clamp(createDanMax, 1, BoardSize::DanSize);
    while (placed < createPieceMax) {
        if (attempts >= limitThinkCount) return false;
        ++attempts;
        int dan = random.Range(0, layers);
        int z = random.Range(0, BoardSize::SlotSize);
        int x = random.Range(0, BoardSize::SlotSize);
        if (!isEmptySlot(dan, z, x)) continue;
        WriteTile(SlotType::Main, {dan, z, x});
        ++placed;
    }
    return true;
}

std::string StageEditor::StageInformation() const {
    return StageInformation(stage, stage.stageNumber);
}

std::string StageEditor::StageInformation(const MstStage& stage, int stageNumber) {
    int count = stage.PieceCount();
    int layers = 0;
    // Counts layers that hold a tile, not the height: tiles on layers 0 and 2 give 2.
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        bool holds = false;
        for (int z = 0; z < BoardSize::SlotSize && !holds; ++z) {
            for (int x = 0; x < BoardSize::SlotSize && !holds; ++x)
                holds = SlotData::IsPiece(stage.CellType(dan, z, x));
        }
        layers += holds ? 1 : 0;
    }
    std::string countText = std::to_string(count);
    if (count > maxPieceCountForSave) countText = "<color=#ff0000>" + countText + "</color>";
    std::string text = "■現在の状態\n";
    text += "ステージ番号: " + std::to_string(stageNumber) + "\n";
    text += "牌の総数: " + countText + "\n";
    text += "段: " + std::to_string(layers) + "\n";
    text += "4倍数: " + Verdict(count > 0 && count % 4 == 0);
    int timeTiles = stage.PieceCount(SlotType::Gim1);
    if (timeTiles > 0) text += "\n時間牌: " + std::to_string(timeTiles) + "個-" + Verdict(timeTiles % 2 == 0);
    int dustTiles = stage.PieceCount(SlotType::Gim2);
    if (dustTiles > 0) text += "\n埃牌: " + std::to_string(dustTiles) + "個-" + Verdict(dustTiles % 2 == 0);
    return text;
}

// Gathers all failed checks instead of stopping at the first. Exactly 200 tiles still pass.
std::string StageEditor::SaveErrors(bool timeLimitOn, const std::string& maxTime, const std::string& star3,
                                    const std::string& star2) const {
    std::string errors;
    int count = stage.PieceCount();
    if (count > maxPieceCountForSave) {
        errors += "<color=#FFFF00>Error: 牌の総数が" + std::to_string(maxPieceCountForSave) +
                  "を超えるため保存不可</color>\n";
    }
    if (count == 0 || count % 4 != 0) errors += "<color=#FFFF00>Error: 4の倍数でないため保存不可</color>\n";
    if (!ValidateTimeLimit(timeLimitOn, maxTime, star3, star2)) {
        errors += "<color=#FFFF00>Error: 制限時間の設定が正しくないため保存不可</color>\n";
    }
    return errors;
}

std::string StageEditor::Save(const std::string& path, int builtInStageCount, bool timeLimitOn,
                              const std::string& maxTime, const std::string& star3,
                              const std::string& star2) {
    std::string errors = SaveErrors(timeLimitOn, maxTime, star3, star2);
    if (!errors.empty()) return errors;
    stage.stageNumber = builtInStageCount + 1;
    if (timeLimitOn) {
        // The results can be ignored because SaveErrors has already parsed the same three texts.
        ReadInt(maxTime, stage.maxTime);
        ReadInt(star3, stage.star3Time);
        ReadInt(star2, stage.star2Time);
    } else {
        stage.maxTime = -1;
    }
    return StageGenerator::Generate(stage, path);
}

bool StageEditor::ValidateTimeLimit(bool timeLimitOn, const std::string& maxTime, const std::string& star3,
                                    const std::string& star2) {
    if (!timeLimitOn) return true;
    int max = 0, s3 = 0, s2 = 0;
    if (!ReadInt(maxTime, max) || !ReadInt(star3, s3) || !ReadInt(star2, s2)) return false;
    // Both comparisons are strict: 30 < 60 < 120 passes, equal times fail.
    return s2 < s3 && s3 < max;
}

// Overshooting goes to the far end instead of counting on: with 50 stages, 49 + 5 gives 1, and 1 -
// 1 gives 50.
int StageEditor::DebugNextStage(int stageNumber, int vec, int stageCount) {
    if (stageCount <= 0) return 1;
    int n = stageNumber + vec;
    if (n > stageCount) return 1;
    if (n <= 0) return stageCount;
    return n;
}

std::string StageEditor::ConsoleEntry(const std::string& message, bool error) {
    std::string text = error ? "<color=#FFFF00>" + message + "</color>" : message;
    return text + "\n--------------------------------\n";
}
