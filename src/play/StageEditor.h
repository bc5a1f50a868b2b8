#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/MstStage.h"
#include "board/SlotData.h"
#include "engine/core/Random.h"

// The developer's stage workshop over the layers being edited: placing, moving and deleting tiles
// with settling, generating layouts from templates or at random, the information text and the
// checks run before a stage is saved.
class StageEditor {
  public:
    static constexpr int limitThinkCountAll = 100000;
    static constexpr int limitThinkCount = 100;
    static constexpr int maxPieceCountForSave = 200;

    // A cell of the grid: layer, row, column.
    struct Cell {
        int dan = 0;
        int z = 0;
        int x = 0;
        bool operator==(const Cell&) const = default;
    };

    // A tile held by the pointer: its kind, and its top-left cell when it is already on the grid
    // (a tile taken from the palette has none).
    struct HeldTile {
        SlotData::SlotType type = SlotData::SlotType::Main;
        std::optional<Cell> corner;
    };

    int createPieceMax = 30;
    int createDanMax = 5;
    bool modeSeikei = false;
    bool modeTemplateDown = true;
    // Per layer: the template number (1-based) to use instead of a random one, when set.
    std::vector<std::optional<int>> danTemplateChoice = std::vector<std::optional<int>>(10);
    // Per layer: the design number of the template the last generation used.
    std::vector<int> danTemplateUsed = std::vector<int>(10, 0);
    int nowThinkCountAll = 0;

    StageEditor();
    explicit StageEditor(MstStage stage);

    MstStage& Stage() { return stage; }
    const MstStage& Stage() const { return stage; }

    // Whether a tile fits with its top-left cell at (dan, z, x): its four cells are empty or its own.
    bool isMainEmptySlot(const HeldTile& tile, int dan, int z, int x) const;
    // Whether the random generator may put a tile at (dan, z, x).
    bool isEmptySlot(int dan, int z, int x) const;

    // Drops a held tile: into the delete zone, at the target cell, or back where it came from.
    // Returns the console line ("消去", "移動" or "配置不可") and the settling messages before it.
    std::vector<std::string> Drop(const HeldTile& tile, std::optional<Cell> target, bool inDeleteZone);

    // Writes the tile's move or removal into the cells, then lets every tile settle.
    void EditGenerateConfirm(const HeldTile& tile, std::optional<Cell> newCorner, bool deleting);
    // Lets the tile at (dan, z, x) fall onto whatever supports it, or removes it when it stands
    // half over a hole and template mode is on.
    void UnderEmptySet(int dan, int z, int x, bool underDelete);
    void SettleAll(bool underDelete);

    // Builds a new layout from the templates (template mode) or at random.
    void CreateRandomStage(const std::vector<MstStage>& templates, eng::Random& random);

    // The information panel's text.
    std::string StageInformation() const;
    // The same for any stage, under the stage number given.
    static std::string StageInformation(const MstStage& stage, int stageNumber);
    // The errors that stop a save, each line ending in "\n"; empty when the stage may be saved.
    std::string SaveErrors(bool timeLimitOn, const std::string& maxTime, const std::string& star3,
                           const std::string& star2) const;
    // Saves the stage as stage builtInStageCount + 1 at the end of the stage file at path, with the
    // three time fields when the limit is on. Returns the console text: the errors that stopped
    // the save, or the generator's answer.
    std::string Save(const std::string& path, int builtInStageCount, bool timeLimitOn,
                     const std::string& maxTime, const std::string& star3, const std::string& star2);
    static bool ValidateTimeLimit(bool timeLimitOn, const std::string& maxTime, const std::string& star3,
                                  const std::string& star2);
    // The stage number loaded by the previous / next buttons, wrapping inside 1..stageCount.
    static int DebugNextStage(int stageNumber, int vec, int stageCount);
    // The console text of a message: errors in yellow, every message closed by a rule.
    static std::string ConsoleEntry(const std::string& message, bool error);

    // Messages the last operation wrote for the console.
    const std::vector<std::string>& Messages() const { return messages; }

  private:
    MstStage stage;
    std::vector<std::string> messages;

    bool IsOccupied(int dan, int z, int x) const;
    void ClearFootprint(const Cell& corner);
    void WriteTile(SlotData::SlotType type, const Cell& corner);
    bool GenerateFromTemplates(const std::vector<MstStage>& templates, eng::Random& random);
    bool GenerateAtRandom(eng::Random& random);
};
