/*
 * Exercises the stage-making tools: dropping tiles on the grid, generating stages, validating and
 * saving them as text, reading that text back into the stage table, and recording deals. Boards
 * are mostly built through EditorWith, so they obey the same placement rules as a drag by hand. A
 * Cell is written as layer, z, x and names the corner of a tile that covers two by two cells.
 * Tests that touch the disk work in their own temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/BoardModel.h"
#include "board/PresetData.h"
#include "board/StageData.h"
#include "board/StageListText.h"
#include "play/DeveloperStageFiles.h"
#include "play/StageDebugger.h"
#include "play/StageEditor.h"
#include "play/StageGenerator.h"

namespace {

using SlotType = SlotData::SlotType;
using Cell = StageEditor::Cell;
using HeldTile = StageEditor::HeldTile;

// No origin cell means the tile comes from the palette; a HeldTile with a cell is one picked up
// from the board at that corner.
const HeldTile kNewTile{SlotType::Main, std::nullopt};

// An editor with tiles placed from the palette at the given corners.
StageEditor EditorWith(std::initializer_list<Cell> corners) {
    StageEditor editor;
    // Template mode is off while placing, so a partly supported tile stays where the test puts it.
    // It is switched on again before the editor is handed over, so later drops settle by the
    // stricter rule.
    editor.modeTemplateDown = false;
    for (const Cell& c : corners) editor.Drop(kNewTile, c, false);
    editor.modeTemplateDown = true;
    return editor;
}

// Looks at one cell, so pass the corner of the tile and not another cell it covers.
bool TileAt(const StageEditor& editor, Cell c) {
    return SlotData::IsPiece(editor.Stage().CellType(c.dan, c.z, c.x));
}

std::filesystem::path TempFolder(const std::string& name) {
    // The process id keeps test runs in parallel out of each other's folder. Leftovers under the
    // same name are wiped first, because Generate adds to a file that is already there.
    auto folder = std::filesystem::temp_directory_path() / ("bw_editor_" + name + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A file that cannot be opened comes back as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StageEditorTest, DropPlacesMovesRefusesAndDeletes) {
    StageEditor editor = EditorWith({{0, 4, 4}});
    ASSERT_TRUE(TileAt(editor, {0, 4, 4}));
    // The tile at 4,4 covers rows and columns 4 and 5, so the cell diagonally across is marked as
    // its last part.
    EXPECT_EQ(editor.Stage().CellType(0, 5, 5), SlotType::Sub3);

    // Overlapping another tile puts the dragged one back.
    EXPECT_EQ(editor.Drop(kNewTile, Cell{0, 5, 5}, false).back(), "配置不可");
    // The refused drop must not leave a second tile behind.
    EXPECT_EQ(editor.Stage().PieceCount(), 1);
    // Past the last column that leaves room for the tile's right half.
    EXPECT_EQ(editor.Drop(kNewTile, Cell{0, 4, 19}, false).back(), "配置不可");
    // Dropped where it was picked up: nothing moves.
    HeldTile held{SlotType::Main, Cell{0, 4, 4}};
    EXPECT_EQ(editor.Drop(held, Cell{0, 4, 4}, false).back(), "配置不可");

    // A tile may move over its own footprint.
    EXPECT_EQ(editor.Drop(held, Cell{0, 4, 5}, false).back(), "移動");
    // Moving one column to the right makes the tile cover columns 5 and 6. Column 5 was its own,
    // so it does not count as an overlap, and column 4 must come out empty.
    EXPECT_FALSE(TileAt(editor, {0, 4, 4}));
    EXPECT_TRUE(TileAt(editor, {0, 4, 5}));
    EXPECT_EQ(editor.Stage().CellType(0, 4, 4), SlotType::None);

    // The delete zone: a palette tile just vanishes, a board tile leaves the grid.
    EXPECT_EQ(editor.Drop(kNewTile, std::nullopt, true).back(), "消去");
    // The palette tile was never on the board, so the count stays at one; deleting the board tile
    // then takes it to zero.
    EXPECT_EQ(editor.Stage().PieceCount(), 1);
    EXPECT_EQ(editor.Drop({SlotType::Main, Cell{0, 4, 5}}, std::nullopt, true).back(), "消去");
    EXPECT_EQ(editor.Stage().PieceCount(), 0);
}

TEST(StageEditorTest, SettlingFallsOrRemovesUnsupportedTiles) {
    struct Case {
        const char* name;
        std::initializer_list<Cell> below;
        bool templateDown;
        Cell drop;
        std::optional<Cell> expected;  // where the dropped tile ends, or nothing when it is removed
        bool vanishMessage;
    };
    // The first tile lands on columns 5 and 6 over one that covers 4 and 5: half its footprint is
    // empty, so it is removed. The second starts on layer 3, finds layer 2 empty and stops on
    // layer 1, above the tile on the floor. The last has the same half support as the first but
    // rests on it, as template mode is off.
    const Case cases[] = {
        {"half-empty footprint removes it", {{0, 4, 4}, {1, 4, 4}}, true, {2, 4, 5}, std::nullopt, true},
        {"empty footprint falls to support", {{0, 4, 4}}, true, {3, 4, 4}, Cell{1, 4, 4}, false},
        {"nothing below falls to the floor", {}, true, {4, 8, 8}, Cell{0, 8, 8}, false},
        {"partial support without template mode rests on it",
         {{0, 4, 4}},
         false,
         {1, 4, 5},
         Cell{1, 4, 5},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageEditor editor = EditorWith(c.below);
        editor.modeTemplateDown = c.templateDown;
        int before = editor.Stage().PieceCount();
        std::vector<std::string> messages = editor.Drop(kNewTile, c.drop, false);
        // The move is reported first even when the tile then vanishes; the reason for vanishing
        // comes later in the list.
        EXPECT_EQ(messages.front(), "移動");
        bool vanished = std::find(messages.begin(), messages.end(), "下に空きマスが含まれていたたため消滅") !=
                        messages.end();
        EXPECT_EQ(vanished, c.vanishMessage);
        if (c.expected) {
            EXPECT_TRUE(TileAt(editor, *c.expected));
            EXPECT_EQ(editor.Stage().PieceCount(), before + 1);
        } else {
            // The removed tile is the dropped one, so the tiles below are still counted in full.
            EXPECT_EQ(editor.Stage().PieceCount(), before);
        }
    }
}

TEST(StageEditorTest, DeletingASupportLetsTheTileAboveFall) {
    StageEditor editor = EditorWith({{0, 4, 4}, {1, 4, 4}});
    editor.Drop({SlotType::Main, Cell{0, 4, 4}}, std::nullopt, true);
    // The same cell is filled again, now by the tile that was on layer 1; the count of one tells
    // this apart from a delete that did nothing.
    EXPECT_TRUE(TileAt(editor, {0, 4, 4}));
    EXPECT_EQ(editor.Stage().PieceCount(), 1);
}

TEST(StageEditorTest, RandomGenerationKeepsTheSpacingRules) {
    StageEditor editor;
    editor.modeTemplateDown = false;
    editor.createPieceMax = 12;
    editor.createDanMax = 2;
    // A fixed seed makes the generated layout repeatable, so a failure can be run again.
    eng::Random random(7);
    editor.CreateRandomStage({}, random);
    const MstStage& stage = editor.Stage();
    ASSERT_EQ(stage.PieceCount(), 12);
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        for (int z = 0; z < BoardSize::SlotSize; ++z) {
            for (int x = 0; x < BoardSize::SlotSize; ++x) {
                // Skips empty cells and the other cells of a tile, so the checks below run once
                // per tile.
                if (!SlotData::IsPiece(stage.CellType(dan, z, x))) continue;
                EXPECT_LT(dan, 2);
                // A corner at 18 covers 18 and 19, which still fits, and the lower bound of 1
                // leaves the first row and column clear.
                EXPECT_TRUE(x >= 1 && x <= 18 && z >= 1 && z <= 18);
                if (dan > 0) {
                    bool supported = false;
                    // d runs over the footprint as 0,0 then 0,1 then 1,0 then 1,1. One filled cell
                    // below is enough here because template mode is off.
                    for (int d = 0; d < 4; ++d)
                        supported |= stage.CellType(dan - 1, z + d / 2, x + d % 2) != SlotType::None;
                    EXPECT_TRUE(supported) << dan << "," << z << "," << x;
                }
            }
        }
    }
    BoardModel board(stage);
    EXPECT_TRUE(board.IsWellFormed()) << board.LayoutProblem();
}

TEST(StageEditorTest, TemplateGenerationStacksChosenTemplates) {
    std::vector<MstStage> templates = PresetData::ReadAll();
    ASSERT_GE(templates.size(), 2u);
    StageEditor editor;
    editor.createDanMax = 3;
    // The choice counts from one: 1 picks templates[0], which danTemplateUsed reports below as
    // index 0.
    editor.danTemplateChoice[0] = 1;
    eng::Random random(3);
    editor.CreateRandomStage(templates, random);
    const MstStage& stage = editor.Stage();
    // The floor holds the first template's tiles (layers above may have fallen beside them), and
    // nothing is left hanging.
    for (int z = 0; z < BoardSize::SlotSize; ++z) {
        for (int x = 0; x < BoardSize::SlotSize; ++x) {
            // Compares just the cells the template fills, since tiles from higher layers may have
            // dropped into its gaps.
            if (templates[0].CellType(0, z, x) != SlotType::None) {
                EXPECT_EQ(stage.CellType(0, z, x), templates[0].CellType(0, z, x));
            }
        }
    }
    EXPECT_EQ(editor.danTemplateUsed[0], 0);
    // The second layer was left without a choice and must not repeat the floor's template.
    EXPECT_NE(editor.danTemplateUsed[1], 0);
    BoardModel board(stage);
    EXPECT_TRUE(board.IsWellFormed()) << board.LayoutProblem();
    EXPECT_LE(stage.UsedLayerCount(), 3);

    // With this mode on, the same call ends with an empty board, so the tiles of the first run
    // must be gone as well.
    editor.modeSeikei = true;
    editor.CreateRandomStage(templates, random);
    EXPECT_EQ(editor.Stage().PieceCount(), 0);
}

TEST(StageEditorTest, InformationTextFlagsBadCounts) {
    StageEditor editor = EditorWith({{0, 1, 1}, {0, 1, 4}, {0, 1, 7}});
    // The fourth tile is of another type, which brings the total to 4 while leaving a single tile
    // of its own kind.
    editor.Drop({SlotType::Gim1, std::nullopt}, Cell{0, 1, 10}, false);
    editor.Stage().stageNumber = 12;
    std::string info = editor.StageInformation();
    EXPECT_NE(info.find("ステージ番号: 12"), std::string::npos) << info;
    EXPECT_NE(info.find("牌の総数: 4"), std::string::npos) << info;
    EXPECT_NE(info.find("段: 1"), std::string::npos) << info;
    EXPECT_NE(info.find("4倍数: 可"), std::string::npos) << info;
    // The total of 4 passes, yet the lone tile of this kind is flagged: a count can be bad for one
    // kind while the sum is fine.
    EXPECT_NE(info.find("時間牌: 1個-<color=#ff0000>不可</color>"), std::string::npos) << info;
    // A kind with no tiles on the board gets no line.
    EXPECT_EQ(info.find("埃牌"), std::string::npos) << info;
}

TEST(StageEditorTest, SaveIsRefusedForCountsAndTimes) {
    StageEditor big;
    int placed = 0;
    // Steps of two give 100 tiles a layer, so 202 is two full layers and two more. That is over
    // 200 and leaves a remainder of 2 when divided by 4, so one board triggers both errors.
    for (int dan = 0; dan < 3 && placed < 202; ++dan) {
        for (int z = 0; z < 20 && placed < 202; z += 2) {
            for (int x = 0; x < 20 && placed < 202; x += 2, ++placed) {
                big.Stage().SetCellType(dan, z, x, SlotType::Main);
            }
        }
    }
    ASSERT_EQ(big.Stage().PieceCount(), 202);
    std::string errors = big.SaveErrors(false, "", "", "");
    EXPECT_NE(errors.find("Error: 牌の総数が200を超えるため保存不可"), std::string::npos);
    EXPECT_NE(errors.find("Error: 4の倍数でないため保存不可"), std::string::npos);
    // With the time limit off, the blank time fields raise no complaint.
    EXPECT_EQ(errors.find("制限時間"), std::string::npos);

    StageEditor four = EditorWith({{0, 1, 1}, {0, 1, 4}, {0, 1, 7}, {0, 1, 10}});
    EXPECT_EQ(four.SaveErrors(true, "600", "400", "200"), "");
    EXPECT_NE(four.SaveErrors(true, "600", "200", "400").find("制限時間"), std::string::npos);
    // An empty board is refused too, although zero divides by four.
    EXPECT_EQ(StageEditor().SaveErrors(false, "", "", ""),
              "<color=#FFFF00>Error: 4の倍数でないため保存不可</color>\n");
}

TEST(StageEditorTest, TimeLimitValidation) {
    struct Case {
        bool on;
        const char *max, *star3, *star2;
        bool valid;
    };
    // The times must fall strictly, so 400 and 400 is refused. They must also be plain digits:
    // "4OO" is spelt with letters and "60 " ends in a space. With the limit off, even "x" is
    // accepted.
    const Case cases[] = {{false, "x", "", "", true},         {true, "600", "400", "200", true},
                          {true, "600", "400", "400", false}, {true, "400", "400", "200", false},
                          {true, "600", "4OO", "200", false}, {true, "", "400", "200", false},
                          {true, "60 ", "40", "20", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageEditor::ValidateTimeLimit(c.on, c.max, c.star3, c.star2), c.valid)
            << c.max << "/" << c.star3 << "/" << c.star2;
    }
}

TEST(StageEditorTest, NextStageWrapsInsideTheTable) {
    struct Case {
        int number, vec, count, expected;
    };
    // Every stage of the table is reachable, the last one included.
    const Case cases[] = {{1, 1, 5, 2},  {4, 1, 5, 5},  {5, 1, 5, 1},
                          {1, -1, 5, 5}, {3, -1, 5, 2}, {1, 1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageEditor::DebugNextStage(c.number, c.vec, c.count), c.expected)
            << c.number << "+" << c.vec;
    }
}

TEST(StageEditorTest, ConsoleEntryMarksErrors) {
    EXPECT_EQ(StageEditor::ConsoleEntry("移動", false), "移動\n--------------------------------\n");
    // The colour wraps the message alone; the line break and the rule stay outside it.
    EXPECT_EQ(StageEditor::ConsoleEntry("Error: x", true),
              "<color=#FFFF00>Error: x</color>\n--------------------------------\n");
}

TEST(StageGeneratorTest, SavedStagesReadBackWithoutEmptyEntries) {
    auto folder = TempFolder("save");
    auto path = folder / "StageData.txt";
    StageEditor first = EditorWith({{0, 1, 1}, {0, 1, 4}, {1, 1, 1}, {0, 4, 4}});
    first.Stage().stageNumber = 301;
    first.Stage().maxTime = -1;
    StageEditor second = EditorWith({{0, 2, 2}, {0, 2, 6}, {0, 6, 2}, {0, 6, 6}});
    second.Stage().stageNumber = 302;
    second.Stage().maxTime = 500;
    second.Stage().star3Time = 300;
    second.Stage().star2Time = 100;

    EXPECT_EQ(StageGenerator::Generate(first.Stage(), path.string()), "保存完了");
    // The second call on the same path adds to the file and does not replace it, which is why two
    // entries are expected.
    EXPECT_EQ(StageGenerator::Generate(second.Stage(), path.string()), "保存完了");
    std::vector<std::string> entries = StageListText::Split(ReadFile(path));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], first.Stage().ToStageText());
    EXPECT_EQ(entries[1], second.Stage().ToStageText());
    auto back = MstStage::TryParse(entries[1]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PieceCount(), 4);
    EXPECT_EQ(back->star3Time, 300);

    // A file written in the older form, closed by ",", takes no extra separator.
    auto old = folder / "Old.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // Generate opens the file.
    std::ofstream(old) << StageGenerator::EntryText(first.Stage()) << ",\n\n";
    StageGenerator::Generate(second.Stage(), old.string());
    // A doubled separator would show up here as a third, empty entry.
    EXPECT_EQ(StageListText::Split(ReadFile(old)).size(), 2u);

    // The parent folder does not exist and is not created, so any text other than the success
    // message will do.
    EXPECT_NE(StageGenerator::Generate(first.Stage(), (folder / "missing" / "x.txt").string()), "保存完了");
    std::filesystem::remove_all(folder);
}

TEST(StageEditorTest, SaveWritesTheNextStageNumberAndTimes) {
    auto folder = TempFolder("savebutton");
    auto path = (folder / "StageData.txt").string();
    StageEditor editor = EditorWith({{0, 1, 1}, {0, 1, 4}, {0, 4, 1}, {0, 4, 4}});
    // The three-star time equals the maximum, which is refused. The next check makes sure the
    // refusal came before the file was created.
    EXPECT_NE(editor.Save(path, 300, true, "600", "600", "200").find("制限時間"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_EQ(editor.Save(path, 300, true, "500", "300", "100"), "保存完了");
    // The number passed in is the last one in use and the stage is saved as one more, 300 as 301
    // and 301 as 302. This save reuses the editor that just held a 500-second limit, so switching
    // the limit off must clear it.
    EXPECT_EQ(editor.Save(path, 301, false, "", "", ""), "保存完了");
    std::vector<std::string> entries = StageListText::Split(ReadFile(path));
    ASSERT_EQ(entries.size(), 2u);
    auto timed = MstStage::TryParse(entries[0]);
    auto untimed = MstStage::TryParse(entries[1]);
    ASSERT_TRUE(timed && untimed);
    EXPECT_EQ(timed->stageNumber, 301);
    EXPECT_EQ(timed->maxTime, 500);
    EXPECT_EQ(timed->star2Time, 100);
    EXPECT_EQ(untimed->stageNumber, 302);
    EXPECT_FALSE(untimed->HasTimeLimit());
    std::filesystem::remove_all(folder);
}

TEST(DeveloperStageFilesTest, ReadsTheFilesOrKeepsTheTables) {
    auto folder = TempFolder("files");
    DeveloperStageFiles files(folder);
    // The stage table is shared by the whole process. This copy serves to check that a failed read
    // leaves it alone, and to put it back at the end.
    std::vector<std::string> stagesBefore = StageData::Stage();
    auto messages = files.ReadAll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].error);
    EXPECT_EQ(messages[0].text, "FAILED Stage Load: " + files.StagePath().string());
    EXPECT_EQ(StageData::Stage(), stagesBefore);

    // The folder has to be made first, as Generate does not create one.
    std::filesystem::create_directories(files.StagePath().parent_path());
    StageEditor editor = EditorWith({{0, 1, 1}, {0, 1, 4}, {0, 4, 1}, {0, 4, 4}});
    editor.Stage().stageNumber = 1;
    StageGenerator::Generate(editor.Stage(), files.StagePath().string());
    messages = files.ReadAll();
    EXPECT_FALSE(messages[0].error);
    EXPECT_EQ(messages[0].text, "SUCCESS Stage Load: " + files.StagePath().string());
    // The table now holds just the file's single stage: a successful read replaces the old entries
    // and does not add to them.
    EXPECT_EQ(StageData::Stage(), std::vector<std::string>{editor.Stage().ToStageText()});
    StageData::Replace(stagesBefore);
    std::filesystem::remove_all(folder);
}

TEST(StageDebuggerTest, RecordsElevenDealsPerStage) {
    auto folder = TempFolder("relevance");
    auto path = (folder / "Relevance.txt").string();
    StageDebugger debugger;
    for (int deal = 1; deal <= StageDebugger::dealsPerStage; ++deal) {
        // The return value says whether more deals are wanted for this stage, so it is true up to
        // the last deal and false on that one.
        EXPECT_EQ(debugger.RecordDeal(7, deal * 10, path), deal < StageDebugger::dealsPerStage);
    }
    std::string text = ReadFile(path);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("ステージ:7\n10\n20\n", 0), 0u) << text;
    // The last value in the file is 100, which belongs to deal 10, and an empty line closes the
    // stage.
    EXPECT_EQ(text.substr(text.size() - 5), "100\n\n");
    // Back at zero, the debugger can start on another stage.
    EXPECT_EQ(debugger.relevanceCount(), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
