/*
 * Drives the stage workshop with pointer and key input fed at the places where its controls show,
 * then checks labels, console text, the board and the stage file. The fixture gives each test a
 * data folder of its own and sets static GameController switches, which a test changes before it
 * opens the scene. Frames run between the inputs, so a press, a move and a release are handled one
 * after another. The last two tests run the built game as a separate process and read what it
 * prints and writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "board/PresetData.h"
#include "board/StageListText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "play/BoardEditTouch.h"
#include "play/DanItem.h"
#include "play/DeveloperPanel.h"
#include "play/GameSceneFixture.h"
#include "play/StageBatchTest.h"
#include "uikit/Localization.h"

namespace {

using gamescene::LooseTiles;
using gamescene::StageText;
using gamescene::TileSpec;

// Paths for finding the panel's elements. Those under Hide vanish when the panel is folded away;
// those directly under Panel, such as the folding button, stay.
const std::string Panel = "Canvas/DeveloperPanel/";
const std::string Hide = Panel + "DebugHideObject/";

std::string ReadFile(const std::filesystem::path& path) {
    // Read as bytes, so a comparison before and after an action catches any change. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stage text over three layers: full first and second layers (100 tiles each) and extra tiles on
// the third.
std::string CrowdedStage(int extraTiles) {
    // A layer is 20 rows of 20 cells in one string, with cell (z, x) at z * 20 + x. A tile takes
    // four cells: its letter at the left rear, then 1 to its right, 2 and 3 in the row below.
    // Steps of two in both directions give 10 * 10 = 100 tiles.
    std::string layer(400, '0');
    for (int z = 0; z < 20; z += 2) {
        for (int x = 0; x < 20; x += 2) {
            layer[static_cast<size_t>(z * 20 + x)] = 'A';
            layer[static_cast<size_t>(z * 20 + x + 1)] = '1';
            layer[static_cast<size_t>((z + 1) * 20 + x)] = '2';
            layer[static_cast<size_t>((z + 1) * 20 + x + 1)] = '3';
        }
    }
    std::string top(400, '0');
    // The extra tiles stand side by side in the first two rows, so at most ten fit: an eleventh
    // would begin at index 20 and write over the second row.
    for (int i = 0; i < extraTiles; ++i) {
        const int x = i * 2;
        top[static_cast<size_t>(x)] = 'A';
        top[static_cast<size_t>(x + 1)] = '1';
        top[static_cast<size_t>(20 + x)] = '2';
        top[static_cast<size_t>(20 + x + 1)] = '3';
    }
    // The stage number comes first, then the layers parted by #, their rows parted by dots, and
    // last the -1 that stands for no time limit.
    std::string text = "900_";
    const std::string layers[3] = {layer, layer, top};
    for (int d = 0; d < 3; ++d) {
        if (d > 0) text += "#";
        for (int z = 0; z < 20; ++z)
            text += (z ? "." : "") + layers[d].substr(static_cast<size_t>(z * 20), 20);
    }
    return text + "_-1";
}

// The Game scene opened as the developer's workshop on stage files in a data folder of its own; every
// press is a tap or a drag at the place it shows on screen.
class DeveloperPanelTest : public gamescene::GameSceneTest {
  protected:
    std::filesystem::path home;
    std::filesystem::path stageFile;

    void SetUp() override {
        GameSceneTest::SetUp();
        eng::EventSystem::Install(engine);
        // The process id and the test's name keep runs that go on at the same time out of each
        // other's folders. A folder left by an earlier run is removed first.
        home = std::filesystem::temp_directory_path() /
               ("bw_workshop_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        // The path has to match the place where the game looks for its stage file once
        // XDG_DATA_HOME points at home.
        stageFile = home / "boardwright" / "Resources" / "Stage" / "StageData.txt";
        std::filesystem::create_directories(stageFile.parent_path());
        GameController::DebugMode = true;
        GameController::EditMode = true;
        // True means that the automatic clear check is off, as the panel's label shows. Tests that
        // want the check set it to false before they open the scene.
        GameController::DebugRandomPieceFlg = true;
    }
    // The switches are static and would carry over into the next test. The event system was
    // installed after the base fixture's set-up, so it goes before the base is torn down, and the
    // folder is removed last.
    void TearDown() override {
        GameController::DebugMode = false;
        GameController::EditMode = false;
        GameController::DebugRandomPieceFlg = false;
        GameController::AutoClearTestAll = false;
        eng::EventSystem::Uninstall();
        GameSceneTest::TearDown();
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(home);
    }

    void WriteStageFile(const std::vector<std::string>& stages) {
        // The comma closes the last entry, so a test can append another after it. The stream is a
        // temporary, closed at the end of the statement, so the file is complete before the game
        // reads it.
        std::ofstream(stageFile, std::ios::binary) << StageListText::Join(stages) << ",";
    }
    // Opens the workshop on the stage file's stage number.
    GameController* OpenWorkshop(const std::vector<std::string>& stages, int number = 1) {
        // The same list goes into the file and into the opened scene, so the table in memory and
        // the one on disk agree at the start.
        WriteStageFile(stages);
        GameController* game = Open(stages, number);
        Frames(2);
        return game;
    }
    static DeveloperPanel& ThePanel() { return *DeveloperPanel::Instance(); }

    // Corners 0 and 2 lie opposite each other, so half their sum is the middle. The result is used
    // directly as a pointer position, which relies on canvas units and screen pixels being the
    // same here. A hidden element fails the test but still gives its place; a missing one gives
    // the origin.
    glm::vec2 CentreOf(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        EXPECT_TRUE(element && element->activeInHierarchy()) << path << " is not shown";
        if (!element) return {};
        auto corners = element->GetComponent<eng::RectTransform>()->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // Press and release fall into separate frames, so the interface sees the button go down before
    // it comes up.
    void TapAt(const std::string& path) {
        const glm::vec2 centre = CentreOf(path);
        eng::Input::FeedPointerDown(centre);
        Frames(1);
        eng::Input::FeedPointerUp(centre);
        Frames(1);
    }
    // Taps a field, types into it and ends the edit with Enter.
    void Type(const std::string& path, const std::string& text) {
        TapAt(path);
        // Eight deletions empty a field of up to eight characters, enough for the numbers used
        // here. Without them the new text would be joined to the old. Typing an empty text
        // therefore leaves the field blank when Enter ends the edit.
        for (int i = 0; i < 8; ++i) eng::EventSystem::FeedEditKey(eng::EditKey::Backspace);
        eng::EventSystem::FeedTextInput(text);
        eng::EventSystem::FeedEditKey(eng::EditKey::Enter);
        Frames(1);
    }
    // The third component, the depth, is dropped: pointer input takes pixels in two dimensions.
    glm::vec2 ScreenOf(GameController* game, const glm::vec3& world) {
        const glm::vec3 screen = game->board.camera3D->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The middle of a tile's top face on screen.
    glm::vec2 ScreenOfTile(GameController* game, eng::Object* tile) {
        // Half the width, the full height and half the depth from the tile's own origin, which is
        // its left rear corner at the base. Depth runs towards negative z.
        return ScreenOf(
            game, tile->transform().TransformPoint(
                      {GameController::ScaleX / 2, GameController::ScaleY, -GameController::ScaleZ / 2}));
    }
    // The middle of the cell block a tile would cover with its corner at (dan, z, x), on screen.
    glm::vec2 ScreenOfCell(GameController* game, int dan, int z, int x) {
        // A cell is half a tile wide and deep, hence the factor 0.5, and another half tile leads
        // from the corner to the middle. For x = 4 that is 4 * 0.5 + 0.5 = 2.5 tile widths from
        // the grid's origin. The height is the base of the layer, so dan 1 aims one tile height
        // above the ground.
        eng::Object* original = game->board.pieceOriginal;
        const glm::vec3 local = original->transform().localPosition() +
                                glm::vec3(x * GameController::ScaleX * 0.5f + GameController::ScaleX / 2,
                                          dan * GameController::ScaleY,
                                          -z * GameController::ScaleZ * 0.5f - GameController::ScaleZ / 2);
        return ScreenOf(game, original->parent()->transform().TransformPoint(local));
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        eng::Input::FeedPointerDown(from);
        Frames(1);
        // Four equal steps with a frame each, so the held tile is seen moving on its way. The last
        // step has i / 4 = 1 and ends exactly at the release point.
        for (int i = 1; i <= 4; ++i) {
            eng::Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / 4));
            Frames(1);
        }
        eng::Input::FeedPointerUp(to);
        Frames(1);
    }
    // False for an element that does not exist as well as for one hidden by itself or by a parent.
    static bool Shown(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        return element && element->activeInHierarchy();
    }
    // The path must name an existing input field; there is no check here.
    static std::string Field(const std::string& path) {
        return eng::Object::FindObject(path)->GetComponent<eng::InputField>()->text();
    }
    static std::string ConsoleText() { return ThePanel().consoleString(); }
    static bool Logged(const std::string& text) { return ConsoleText().find(text) != std::string::npos; }
};

TEST_F(DeveloperPanelTest, TheSwitchesShowTheirStateInTheirLabelsAndColours) {
    // Undoes two of the fixture's settings before the scene opens, so the labels start with the
    // check on and the game mode.
    GameController::EditMode = false;
    GameController::DebugRandomPieceFlg = false;
    GameController* game = OpenWorkshop({StageText(LooseTiles("AAAA"))});
    eng::Text* autoClear = ThePanel().debugAutoClearText;
    eng::Text* mode = ThePanel().debugModeText;
    EXPECT_EQ(autoClear->text, "自動クリア判定\nオン");
    EXPECT_EQ(autoClear->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mode->text, "モード\nゲーム");
    EXPECT_EQ(mode->color, glm::vec4(1, 0, 1, 1));
    EXPECT_TRUE(Shown("Canvas/ItemBar"));
    EXPECT_FALSE(Shown("Pieces/PieceAdd1") || ThePanel().pieceAddButtons[0]->activeInHierarchy());

    TapAt(Hide + "DebugAutoClearButton");
    // The flag and the label run opposite ways: true reads as off.
    EXPECT_TRUE(GameController::DebugRandomPieceFlg);
    EXPECT_EQ(autoClear->text, "自動クリア判定\nオフ");
    EXPECT_EQ(autoClear->color, glm::vec4(0, 0, 0, 1));

    TapAt(Hide + "DebugModeChangeButton");
    EXPECT_TRUE(GameController::EditMode);
    EXPECT_EQ(mode->text, "モード\nエディット");
    EXPECT_EQ(mode->color, glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(Shown("Canvas/ItemBar"));
    for (eng::Object* tile : ThePanel().pieceAddButtons) EXPECT_TRUE(tile->activeInHierarchy());

    TapAt(Hide + "DebugCheatSameButton");
    EXPECT_TRUE(GameController::CheatSameFlg);
    // The value is noted first because the press toggles it, whatever it was when the scene
    // opened.
    const bool autoPlay = game->autoPlayer.debugClear;
    TapAt(Hide + "DebugClearButton");
    EXPECT_NE(game->autoPlayer.debugClear, autoPlay);

    eng::Object* cells = game->board.slotOriginal->parent();
    TapAt(Hide + "GridButton");
    EXPECT_FALSE(cells->activeSelf());
    TapAt(Hide + "GridButton");
    EXPECT_TRUE(cells->activeSelf());

    // This button lies outside the part it folds away, so the second tap can still reach it.
    TapAt(Panel + "DebugHideButton");
    EXPECT_FALSE(Shown(Hide + "Console"));
    TapAt(Panel + "DebugHideButton");
    EXPECT_TRUE(Shown(Hide + "Console"));
    // The fixture's TearDown does not touch this flag, so the test puts it back itself.
    GameController::CheatSameFlg = false;
}

TEST_F(DeveloperPanelTest, ThePanelKeepsTheJapaneseFontInKorean) {
    // Chosen before the scene opens, so the panel is built while the language is Korean.
    Localization::Initialize("Korean");
    OpenWorkshop({StageText(LooseTiles("AAAA"))});
    // The message and the two presses alter texts after the panel has opened, so the check also
    // covers text set later.
    DeveloperPanel::Console("隠す");
    TapAt(Panel + "DebugHideButton");
    TapAt(Panel + "DebugHideButton");
    const std::vector<std::string>& fonts = Localization::Fonts();
    const std::string japanese = fonts.at(static_cast<size_t>(Localization::GetLanguageIndex("Japanese")));
    // If both languages shared a font, the comparison below would prove nothing.
    ASSERT_NE(japanese, fonts.at(static_cast<size_t>(Localization::GetLanguageIndex("Korean"))));
    eng::Object* panel = eng::Object::FindObject("Canvas/DeveloperPanel");
    for (eng::Text* text : panel->GetComponentsInChildren<eng::Text>(true))
        EXPECT_EQ(text->fontKey, japanese) << text->object()->Path();
    // Other tests compare Japanese labels, and the language outlives the scene.
    Localization::Initialize("Japanese");
}

TEST_F(DeveloperPanelTest, TheConsoleMarksErrorsRulesEachMessageAndScrollsToTheEndAfterAMoment) {
    OpenWorkshop({StageText(LooseTiles("AAAA"))});
    // Opening the stage may already have logged something, so the exact comparison starts from an
    // empty console.
    TapAt(Hide + "DebugConsoleCleanButton");
    EXPECT_EQ(ConsoleText(), "");
    DeveloperPanel::Console("hello");
    DeveloperPanel::Console("broken", true);
    // The rule follows each message on a line of its own, and the colour tag encloses the message
    // but not the rule.
    EXPECT_EQ(ConsoleText(),
              "hello\n--------------------------------\n<color=#FFFF00>broken</color>\n"
              "--------------------------------\n");
    for (int i = 0; i < 40; ++i) DeveloperPanel::Console("line " + std::to_string(i));
    eng::ScrollRect* scroll = ThePanel().consoleScrollRect;
    // Forty lines overflow the view, and 1 is its top. Moved there after the last message, the
    // console is still near the top two frames later and has reached 0, its end, after six more.
    // That shows the scroll is delayed and not done at once.
    scroll->SetVerticalNormalizedPosition(1);
    Frames(2);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.5f) << "scrolled before its moment";
    Frames(6);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.01f) << "not at the console's end";
    TapAt(Hide + "DebugConsoleCleanButton");
    EXPECT_EQ(ConsoleText(), "");
    EXPECT_EQ(ThePanel().consoleText->text, "");
}

TEST_F(DeveloperPanelTest, TheInformationCountsTilesAndMarksWhatCannotBeSaved) {
    // Six tiles make three pairs but leave a remainder of 2 when divided by four, which is what
    // the red mark reports.
    OpenWorkshop({StageText(LooseTiles("AAAAAA"))});
    Frames(1);
    const std::string info = ThePanel().informationText->text;
    EXPECT_NE(info.find("■現在の状態\n"), std::string::npos);
    EXPECT_NE(info.find("牌の総数: 6"), std::string::npos);
    EXPECT_NE(info.find("4倍数: <color=#ff0000>不可</color>"), std::string::npos);
}

TEST_F(DeveloperPanelTest, TheFieldsKeepTheirNumbersInRange) {
    OpenWorkshop({StageText(LooseTiles("AAAA")), StageText(LooseTiles("AAAAAAAA"))});
    struct Case {
        const char* field;
        const char* typed;
        // With two stages in the table, 0 and an empty field become 1 and 9 becomes 2. The layer
        // count stops at 10. The last case leaves it at 3, which the rows checked below depend on.
        const char* kept;
    } cases[] = {
        {"LoadStageInput", "0", "1"},  {"LoadStageInput", "9", "2"}, {"LoadStageInput", "", "1"},
        {"DanInputField", "14", "10"}, {"DanInputField", "3", "3"},
    };
    for (const Case& c : cases) {
        Type(Hide + c.field, c.typed);
        Frames(1);
        EXPECT_EQ(Field(Hide + c.field), c.kept) << c.field << " typed " << c.typed;
    }
    // Rows are shown for the layers to generate only.
    EXPECT_TRUE(Shown(Hide + "DanItems/DanItem3"));
    EXPECT_FALSE(Shown(Hide + "DanItems/DanItem4"));
    const int templates = static_cast<int>(PresetData::ReadAll().size());
    // Far above the number of templates, so the field falls back to the highest one there is.
    Type(Hide + "DanItems/DanItem1/NumInput", "999");
    Frames(1);
    EXPECT_EQ(Field(Hide + "DanItems/DanItem1/NumInput"), std::to_string(templates));
}

TEST_F(DeveloperPanelTest, SavingRefusesTooManyTilesAndABadTimeLimit) {
    // 100 + 100 + 2 = 202 tiles: over the limit of 200, and 202 leaves 2 when divided by four. One
    // press therefore has to log both errors.
    OpenWorkshop({CrowdedStage(2)});
    const std::string before = ReadFile(stageFile);
    TapAt(Hide + "SaveButton");
    EXPECT_TRUE(Logged("<color=#FFFF00>Error: 牌の総数が200を超えるため保存不可</color>\n"));
    EXPECT_TRUE(Logged("<color=#FFFF00>Error: 4の倍数でないため保存不可</color>\n"));
    EXPECT_EQ(ReadFile(stageFile), before);

    // The time limit: the toggle shows the three fields with their defaults; a wrong order is refused.
    OpenWorkshop({StageText(LooseTiles("AAAA"))});
    // Read again because opening the workshop has just written a new file.
    const std::string one = ReadFile(stageFile);
    EXPECT_FALSE(Shown(Hide + "TimeLimit"));
    TapAt(Hide + "TimeToggle");
    ASSERT_TRUE(Shown(Hide + "TimeLimit"));
    EXPECT_EQ(Field(Hide + "TimeLimit/MaxTimeInputField"), "600");
    EXPECT_EQ(Field(Hide + "TimeLimit/Star3InputField"), "400");
    EXPECT_EQ(Field(Hide + "TimeLimit/Star2InputField"), "200");
    // The times have to fall from the maximum through three stars to two. 600, 400, 500 breaks
    // that order at the last step.
    Type(Hide + "TimeLimit/Star2InputField", "500");
    TapAt(Hide + "SaveButton");
    EXPECT_TRUE(Logged("<color=#FFFF00>Error: 制限時間の設定が正しくないため保存不可</color>\n"));
    EXPECT_EQ(ReadFile(stageFile), one);
}

TEST_F(DeveloperPanelTest, ASavedStageIsTheNextStageAndLoadsBackByNumber) {
    GameController* game = OpenWorkshop({StageText(LooseTiles("AAAA"))});
    TapAt(Hide + "TimeToggle");
    // The other two fields keep their defaults, so the saved entry should end in 700, 400 and 200.
    Type(Hide + "TimeLimit/MaxTimeInputField", "700");
    TapAt(Hide + "SaveButton");
    EXPECT_TRUE(Logged("保存完了"));
    EXPECT_EQ(GameController::StageNumber(), 2);
    EXPECT_EQ(Field(Hide + "LoadStageInput"), "2");
    // The file holds the old stage and the new one, numbered after it, with its times.
    std::vector<std::string> entries = StageListText::Split(ReadFile(stageFile));
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[1].substr(0, 2), "2_");
    EXPECT_NE(entries[1].find("_700_400_200"), std::string::npos) << entries[1];
    // No temporary file may remain beside the stage file after a save.
    EXPECT_FALSE(std::filesystem::exists(stageFile.string() + ".tmp"));
    // Saving also moves the board on to the new stage, so its number, tile count and time are
    // those just written.
    EXPECT_EQ(game->board.masterStage.stageNumber, 2);
    EXPECT_EQ(game->board.infPieceNum, 4);
    EXPECT_EQ(game->board.masterStage.maxTime, 700);

    Type(Hide + "LoadStageInput", "1");
    TapAt(Hide + "LoadButton");
    EXPECT_EQ(GameController::StageNumber(), 1);
    // The first stage has no time limit, so loading it must not keep the 700 of the stage shown
    // before.
    EXPECT_EQ(game->board.masterStage.maxTime, -1);

    // The arrows wrap around the table.
    TapAt(Hide + "DebugNextStagePrev");
    // With two stages, going back from 1 leads to 2, and going forward from 2 leads to 1.
    EXPECT_EQ(GameController::StageNumber(), 2);
    TapAt(Hide + "DebugNextStageNext");
    EXPECT_EQ(GameController::StageNumber(), 1);
    EXPECT_EQ(Field(Hide + "LoadStageInput"), "1");
}

TEST_F(DeveloperPanelTest, AStageFileThatDoesNotParseIsReportedWithItsLineAndKept) {
    WriteStageFile({StageText(LooseTiles("AAAA"))});
    std::ofstream(stageFile, std::ios::binary | std::ios::app) << "\n\"12_broken\",\n";
    const std::string before = ReadFile(stageFile);
    // The broken entry ends with the file's last line break, so the number of line breaks equals
    // the number of its line. This holds however many lines the entries before it take up.
    const int brokenLine = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    // The table in memory gets a stage that parses, so the scene can open while the file on disk
    // stays broken. OpenWorkshop would write the file anew and lose the broken line.
    StageData::Replace({StageText(LooseTiles("AAAA"))});
    GameController::SetStageNumber(1);
    engine.scenes().LoadSceneNow("Game");
    Frames(2);
    EXPECT_TRUE(Logged("<color=#FFFF00>"));
    EXPECT_TRUE(Logged(std::to_string(brokenLine) + "行目")) << ConsoleText();
    TapAt(Hide + "SaveButton");
    EXPECT_TRUE(Logged("のため保存不可")) << ConsoleText();
    // Refusing the save keeps the entries that could not be read: the file must match byte for
    // byte.
    EXPECT_EQ(ReadFile(stageFile), before);
}

TEST_F(DeveloperPanelTest, SavingAndLoadingWaitForTheSearch) {
    GameController::DebugRandomPieceFlg = false;
    GameController* game = OpenWorkshop({StageText(LooseTiles("AABBCCDD"))});
    const std::string before = ReadFile(stageFile);
    // While the search runs nothing changes the board or the file: saving, generating, picking up a tile.
    game->board.clearChecking = true;
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"save", [&] { TapAt(Hide + "SaveButton"); }},
        {"generate", [&] { TapAt(Hide + "CreateStageButton"); }},
        {"drag",
         [&] { Drag(ScreenOfTile(game, ThePanel().pieceAddButtons[0]), ScreenOfCell(game, 0, 14, 14)); }},
    };
    for (const auto& [name, action] : actions) {
        // Emptied before each action, so a message from the one before cannot pass for this one's.
        TapAt(Hide + "DebugConsoleCleanButton");
        action();
        EXPECT_TRUE(Logged("Error: クリアチェック中")) << name << ": " << ConsoleText();
        EXPECT_EQ(game->board.infPieceNum, 8) << name;
        EXPECT_EQ(ReadFile(stageFile), before) << name;
    }
    game->board.clearChecking = false;
    // Loading has a flag and a message of its own, apart from those of the search.
    game->board.stageLoading = true;
    TapAt(Hide + "LoadButton");
    EXPECT_TRUE(Logged("Error: ロード中は操作しないでください"));
    game->board.stageLoading = false;
}

TEST_F(DeveloperPanelTest, TheClearCheckRefusesACountThatIsNotAMultipleOfFourAndRunsOtherwise) {
    // The first stage has six tiles and the second eight, so the next-stage arrow leads from the
    // refused case to the allowed one.
    GameController* game = OpenWorkshop({StageText(LooseTiles("AABBCC")), StageText(LooseTiles("AABBCCDD"))});
    TapAt(Hide + "ClearJudgeButton");
    EXPECT_TRUE(Logged("<color=#FFFF00>Error: 4の倍数ではないのでクリアチェック不可</color>"))
        << ConsoleText();
    EXPECT_FALSE(game->board.clearChecking);

    TapAt(Hide + "DebugNextStageNext");
    ASSERT_EQ(game->board.infPieceNum, 8);
    TapAt(Hide + "DebugConsoleCleanButton");
    TapAt(Hide + "ClearJudgeButton");
    // The search runs across frames, so its results are read after the flag has dropped.
    Until([&] { return !game->board.clearChecking; });
    EXPECT_TRUE(game->board.clearCheckSuccess);
    EXPECT_GT(game->board.thinkCount, 0);
    EXPECT_TRUE(Logged("今回の思考回数")) << ConsoleText();
}

// ---------------------------------------------------------------- the board

TEST_F(DeveloperPanelTest, APaletteTileDroppedOnAnEmptyCellIsPlacedAndOverATileIsRefused) {
    // Each tile covers two rows and two columns, so these four leave free cells between them and
    // everything from row 10 on empty.
    GameController* game = OpenWorkshop({StageText({{0, 4, 4}, {0, 4, 8}, {0, 8, 4}, {0, 8, 8}})});
    ASSERT_EQ(game->board.infPieceNum, 4);
    eng::Object* palette = ThePanel().pieceAddButtons[0];
    ASSERT_TRUE(palette->activeInHierarchy());

    Drag(ScreenOfTile(game, palette), ScreenOfCell(game, 0, 12, 12));
    EXPECT_TRUE(Logged("移動")) << ConsoleText();
    EXPECT_EQ(game->board.infPieceNum, 5);
    EXPECT_NE(game->board.PieceAt(0, 12, 12), nullptr);

    // A gimmick tile from the palette over a tile: put back, the board as it was.
    TapAt(Hide + "DebugConsoleCleanButton");
    // A tile with its corner at (5, 5) would share that cell with the one at (4, 4), which covers
    // rows and columns 4 and 5.
    Drag(ScreenOfTile(game, ThePanel().pieceAddButtons[1]), ScreenOfCell(game, 0, 5, 5));
    EXPECT_TRUE(Logged("配置不可")) << ConsoleText();
    EXPECT_EQ(game->board.infPieceNum, 5);
    EXPECT_EQ(game->board.masterStage.PieceCount(SlotData::SlotType::Gim1), 0);

    // Raised by the wheel while held, it lands on the second layer over a tile.
    TapAt(Hide + "DebugConsoleCleanButton");
    const glm::vec2 from = ScreenOfTile(game, palette);
    eng::Input::FeedPointerDown(from);
    Frames(1);
    // The wheel turns between press and release because it lifts the tile being held. The target
    // is then worked out for dan 1, as the tile now moves at that height.
    eng::Input::FeedScroll(1);
    Frames(1);
    const glm::vec2 to = ScreenOfCell(game, 1, 4, 4);
    eng::Input::FeedPointerMove(to);
    Frames(1);
    eng::Input::FeedPointerUp(to);
    Frames(1);
    EXPECT_TRUE(Logged("移動")) << ConsoleText();
    EXPECT_NE(game->board.PieceAt(1, 4, 4), nullptr);
    EXPECT_EQ(game->board.infPieceNum, 6);

    // A board tile dragged to the delete zone leaves the grid.
    TapAt(Hide + "DebugConsoleCleanButton");
    Piece* tile = game->board.PieceAt(0, 12, 12);
    ASSERT_NE(tile, nullptr);
    Drag(ScreenOfTile(game, tile->object()),
         ScreenOf(game, ThePanel().editTouch->deleteZone->transform().position()));
    EXPECT_TRUE(Logged("消去")) << ConsoleText();
    // Six tiles after the stacked one, less the one deleted.
    EXPECT_EQ(game->board.infPieceNum, 5);
}

TEST_F(DeveloperPanelTest, ATileMovedOverAHalfEmptyFootprintVanishesAndOverAHoleFalls) {
    // Two tiles of the second layer, each across two tiles of the first.
    GameController* game =
        OpenWorkshop({StageText({{0, 4, 4}, {0, 4, 6}, {1, 4, 5}, {0, 10, 4}, {0, 10, 6}, {1, 10, 5}})});
    ASSERT_EQ(game->board.infPieceNum, 6);
    Piece* top = game->board.PieceAt(1, 4, 5);
    ASSERT_NE(top, nullptr);
    // Two columns to the right: half over the tile at (4, 6), half over nothing.
    Drag(ScreenOfTile(game, top->object()), ScreenOfCell(game, 1, 4, 7));
    // At column 7 the tile needs columns 7 and 8 below it. The tile at (4, 6) fills 7, but 8 is
    // empty, so the moved tile is lost and the count goes from six to five.
    EXPECT_TRUE(Logged("下に空きマスが含まれていたたため消滅")) << ConsoleText();
    EXPECT_EQ(game->board.infPieceNum, 5);
    EXPECT_EQ(game->board.PieceAt(1, 4, 7), nullptr);

    // Over nothing at all it falls to the ground.
    TapAt(Hide + "DebugConsoleCleanButton");
    // The tiles near here end at row 11 and column 7, so the whole footprint is free down to the
    // ground. The tile changes its layer but is not lost, and the count stays at five.
    Drag(ScreenOfTile(game, game->board.PieceAt(1, 10, 5)->object()), ScreenOfCell(game, 1, 15, 14));
    EXPECT_TRUE(Logged("移動")) << ConsoleText();
    EXPECT_FALSE(Logged("消滅"));
    EXPECT_EQ(game->board.infPieceNum, 5);
    EXPECT_NE(game->board.PieceAt(0, 15, 14), nullptr);
}

TEST_F(DeveloperPanelTest, GeneratingFromTemplatesBuildsTheChosenLayers) {
    GameController* game = OpenWorkshop({StageText(LooseTiles("AAAA"))});
    Type(Hide + "DanInputField", "2");
    // The first row is switched on with a template of its own; the second is left for the
    // generator to fill.
    TapAt(Hide + "DanItems/DanItem1/UseToggle");
    Type(Hide + "DanItems/DanItem1/NumInput", "3");
    ASSERT_TRUE(ThePanel().danItemList[0]->useFlg());
    ASSERT_EQ(ThePanel().danItemList[0]->inputNumber, 3);
    TapAt(Hide + "CreateStageButton");
    const std::vector<MstStage> templates = PresetData::ReadAll();
    // Typed numbers start at 1 and the list at 0, so template 3 is templates[2] and at least three
    // are needed.
    ASSERT_GE(templates.size(), 3u);
    // The first layer holds the typed template (and what fell through its holes from above).
    for (int z = 0; z < 20; ++z) {
        for (int x = 0; x < 20; ++x) {
            // Compared one way: a cell the template fills must match, while a cell it leaves empty
            // may hold a fallen tile.
            if (templates[2].CellType(0, z, x) != SlotData::SlotType::None)
                ASSERT_EQ(game->board.masterStage.CellType(0, z, x), templates[2].CellType(0, z, x))
                    << z << "," << x;
        }
    }
    EXPECT_GT(game->board.infPieceNum, 0);
    // The stage data and the board's own counter are kept separately and must agree after
    // generating.
    EXPECT_EQ(game->board.masterStage.PieceCount(), game->board.infPieceNum);
    // The second row shows the template the generator picked.
    EXPECT_NE(Field(Hide + "DanItems/DanItem2/NumInput"), "");
}

TEST_F(DeveloperPanelTest, GeneratingAtRandomPlacesOrdinaryTilesOnTheLayersAsked) {
    GameController* game = OpenWorkshop({StageText(LooseTiles("AAAA"))});
    EXPECT_EQ(ThePanel().generateModeText->text, "生成\nテンプレート");
    TapAt(Hide + "GenerateModeButton");
    EXPECT_EQ(ThePanel().generateModeText->text, "生成\nランダム");
    Type(Hide + "DanInputField", "2");
    TapAt(Hide + "CreateStageButton");
    const MstStage& made = game->board.masterStage;
    EXPECT_GT(made.PieceCount(), 0);
    EXPECT_LE(made.PieceCount(), ThePanel().editor.createPieceMax);
    // The total equals the count of ordinary tiles, so no gimmick tile was placed.
    EXPECT_EQ(made.PieceCount(), made.PieceCount(SlotData::SlotType::Main));
    // Two layers were asked for, which are dan 0 and 1; from 2 up everything must be empty.
    for (int dan = 2; dan < 20; ++dan) {
        for (int z = 0; z < 20; ++z) {
            for (int x = 0; x < 20; ++x) ASSERT_EQ(made.CellType(dan, z, x), SlotData::SlotType::None);
        }
    }
    EXPECT_EQ(game->board.infPieceNum, made.PieceCount());
}

// ---------------------------------------------------------------- batch test

TEST_F(DeveloperPanelTest, TheBatchTestDealsEachStageElevenTimesAndMovesOn) {
    // In the editor, and in game mode where each deal is revealed before the next.
    for (bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "edit mode" : "game mode");
        // Removed before each round, so the record read below cannot come from the round before.
        std::filesystem::remove(stageFile.parent_path() / "Relevance.txt");
        GameController::EditMode = editing;
        GameController::DebugRandomPieceFlg = false;
        OpenWorkshop({StageText(LooseTiles("AABBCCDD")), StageText(LooseTiles("AAAABBBB"))});
        TapAt(Hide + "AutoClearTestAllButton");
        // The switch drops to false when the batch has gone through its stages. The larger limit
        // leaves time for the many deals.
        Until([] { return !GameController::AutoClearTestAll; }, 6000);
        const std::string record = ReadFile(stageFile.parent_path() / "Relevance.txt");
        ASSERT_NE(record.find("ステージ:1\n"), std::string::npos) << record;
        ASSERT_NE(record.find("ステージ:2\n"), std::string::npos) << record;
        // Ten think counts under each heading and a blank line after each stage.
        EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 2 * (1 + 10 + 1));
    }
}

// The designer's whole round through the shipped game: four tiles dragged from the palette onto an
// empty board, saved, and the board is the new stage after the last one.
TEST(WorkshopBinary, AStageBuiltOnAnEmptyBoardIsSavedAsTheNextStage) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("bw_build_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    const std::filesystem::path stages = home / "boardwright" / "Resources" / "Stage" / "StageData.txt";
    std::filesystem::create_directories(stages.parent_path());
    // One empty stage, so the tiles counted later come from the script and the saved stage must
    // get number 2.
    std::ofstream(stages) << StageListText::Join({StageText({})});
    // The drags start at the same palette tile, which stays in place after each one, and end at
    // the corners of a rectangle far enough apart not to overlap. Four tiles also meet the rule
    // that a saved count is a multiple of four.
    std::ofstream(home / "build.script") << "frames 20\n"
                                            "drag 196 430 300 700\n"
                                            "drag 196 430 300 820\n"
                                            "drag 196 430 440 700\n"
                                            "drag 196 430 440 820\n"
                                            "frames 5\n"
                                            "read game.tiles\n"
                                            "press Canvas/DeveloperPanel/DebugHideObject/SaveButton\n"
                                            "frames 5\n"
                                            "read stage\n"
                                            "read game.tiles\n"
                                            "quit\n";
    const std::filesystem::path output = home / "out.txt";
    // The variable is set for this one process. Errors go into the same file as the normal output,
    // so a failed run can show both. The paths are not quoted, so the temporary folder's path must
    // hold no spaces.
    const std::string command = "XDG_DATA_HOME=" + home.string() +
                                " " BW_GAME_BINARY " --headless --edit --stage 1 --script " +
                                (home / "build.script").string() + " > " + output.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(output);
    const std::string printed = ReadFile(output);
    const size_t built = printed.find("game.tiles=4");
    ASSERT_NE(built, std::string::npos) << printed;
    // Searched from the first count onwards, so the message must come after the four tiles were on
    // the board.
    EXPECT_NE(printed.find("保存完了", built), std::string::npos) << printed;
    EXPECT_NE(printed.find("stage=2\ngame.tiles=4"), std::string::npos) << printed;
    const std::vector<std::string> entries = StageListText::Split(ReadFile(stages));
    ASSERT_EQ(entries.size(), 2u);
    // Parsed back from the file, so the tiles are known to have been written and not just shown.
    EXPECT_EQ(MstStage::TryParse(entries[1])->PieceCount(), 4);
    std::filesystem::remove_all(home);
}

TEST(StageBatchTestBinary, TheShippedGameTestsARangeOfStagesAndWritesTheRecord) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("bw_batch_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::filesystem::path output = home / "out.txt";
    // Both ends of the range are tested: the output must name stage 1/2 and stage 2/2.
    const std::string command = "XDG_DATA_HOME=" + home.string() + " " BW_GAME_BINARY " --batch-test 1-2 > " +
                                output.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(output);
    const std::string printed = ReadFile(output);
    EXPECT_NE(printed.find("stage 1/2:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("stage 2/2:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("batch test of stages 1-2 written to"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" s\n"), std::string::npos) << printed;
    const std::string record = ReadFile(home / "boardwright" / "Resources" / "Stage" / "Relevance.txt");
    // A match at position 0 means that the record begins with this heading and nothing stands
    // before it.
    EXPECT_EQ(record.rfind("ステージ:1\n", 0), 0u) << record;
    EXPECT_NE(record.find("\n\nステージ:2\n"), std::string::npos) << record;
    // The same 2 * (1 + 10 + 1) lines as when the panel runs the batch.
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 24);

    // A range that is not one is refused.
    EXPECT_NE(std::system((std::string(BW_GAME_BINARY) + " --batch-test 5-2 > /dev/null 2>&1").c_str()), 0);
    std::filesystem::remove_all(home);
}

}  // namespace
