#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/TapTarget.h"
#include "engine/core/Input.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/data/SqlitePrefs.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyFocus.h"
#include "play/GameController.h"
#include "play/KeyPlay.h"
#include "play/Piece.h"
#include "save/SaveData.h"
#include "support/AppFrames.h"
#include "uikit/DialogOpenClose.h"

namespace {

using Key = eng::SdlEventPump::Key;
using PadButton = eng::SdlEventPump::PadButton;
using FingerAction = eng::SdlEventPump::FingerAction;

// The shipped game headless on a stage, played through its real inputs: SDL events posted into the
// platform's event pump (keys, controller buttons, fingers, the wheel) and the pointer as a script taps.
class KeysAndZoomScenarioTest : public ::testing::Test {
  protected:
    std::unique_ptr<App> app;
    std::filesystem::path prefs;
    std::filesystem::path script;

    void TearDown() override {
        app.reset();
        eng::NamedValues::Clear();
        if (!prefs.empty()) std::filesystem::remove(prefs);
        if (!script.empty()) std::filesystem::remove(script);
    }

    // Stars on stages 1 to 7 show every item on stage 8; one of each in stock.
    void Launch(int stage, bool items = false) {
        LaunchOptions options;
        options.headless = true;
        options.stage = stage;
        options.seed = 7;
        // A script that only lets frames pass: its driver publishes the values a script reads.
        script =
            std::filesystem::temp_directory_path() / ("bw-keys-zoom-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(script) << "frames 30000\n";
        options.scriptPath = script.string();
        if (items) {
            prefs = std::filesystem::temp_directory_path() /
                    ("bw-keys-zoom-" + std::to_string(::getpid()) + "-" + std::to_string(stage) + ".db");
            std::filesystem::remove(prefs);
            auto store = eng::SqlitePrefs::OpenOrMemory(prefs);
            for (const char* key : {"ItemShuffleSave", "ItemHintSave", "ItemStopSave"}) store->SetInt(key, 1);
            store->SetInt("DiamondSave", 20);
            store->SetString("SaveData.StarDataKey", "3333333");
            store->Flush();
            options.prefsPath = prefs.string();
        }
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        ASSERT_TRUE(FramesUntil([] { return Game() && Game()->gameStarted; }, 300));
        // The first visit's help page and the start gift's offer, when they come, are closed as a player
        // would.
        for (int frame = 0; frame < 600 && Game()->PlayHeld(); ++frame) {
            for (const char* path :
                 {"Canvas/HelpWindow/Frame/OKButton", "Canvas/StartVideoReward/Frame/CancelButton"}) {
                if (TapTarget::Result close = TapTarget::Find(path); close.ok) Tap(close.point);
            }
            Frames(1);
        }
        ASSERT_FALSE(Game()->PlayHeld());
    }

    static GameController* Game() { return GameController::Instance(); }
    bool FramesUntil(const std::function<bool()>& condition, int limit) {
        return ::FramesUntil(*app, condition, limit);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->StepFrame();
    }
    static std::string Value(const std::string& name) { return eng::NamedValues::Get(name).value_or("?"); }
    static glm::vec2 PointOf(const std::string& name) {
        glm::vec2 point(-1.f);
        std::sscanf(Value(name).c_str(), "%f %f", &point.x, &point.y);
        return point;
    }
    // Screen pixels, top-left origin, as a script taps.
    void Tap(glm::vec2 point) {
        app->TapDown(point);
        Frames(1);
        app->TapUp();
        Frames(1);
    }
    void Post(Key key) {
        std::string error;
        ASSERT_TRUE(app->events()->PostKey(key, error)) << error;
        Frames(1);
    }
    void Post(PadButton button) {
        std::string error;
        ASSERT_TRUE(app->events()->PostPadButton(button, error)) << error;
        Frames(1);
    }
    void Finger(FingerAction action, int finger, glm::vec2 point) {
        std::string error;
        ASSERT_TRUE(app->events()->PostFinger(action, finger, point, error)) << error;
    }
    void Wheel(glm::vec2 point, float notches) {
        std::string error;
        ASSERT_TRUE(app->events()->PostWheel(point, notches, error)) << error;
        Frames(1);
    }
    // Arrows towards the tile the named value points at, until the ring is on it.
    bool RingTo(const std::string& name) {
        const glm::vec2 target = PointOf(name);
        for (int step = 0; step < 60; ++step) {
            const glm::vec2 at = PointOf("game.focus");
            // The pair's tap point may lie off the middle of a tile (when a tile in front hides the middle).
            if (glm::length(at - target) < 20.f) return true;
            const glm::vec2 d = target - at;
            // The larger way first; when it cannot go on, the other.
            const bool across = std::fabs(d.x) >= std::fabs(d.y);
            Key key = across ? (d.x > 0 ? Key::Right : Key::Left) : (d.y > 0 ? Key::Down : Key::Up);
            Post(key);
            if (PointOf("game.focus") == at && std::fabs(across ? d.y : d.x) >= 1.f)
                Post(across ? (d.y > 0 ? Key::Down : Key::Up) : (d.x > 0 ? Key::Right : Key::Left));
        }
        return false;
    }
    // Tab until the ring is on the control at path; false when a round of the controls never gets there.
    bool TabTo(const std::string& path) {
        for (int i = 0; i < 12; ++i) {
            if (Value("ui.focus") == path) return true;
            Post(Key::Tab);
        }
        return false;
    }
};

TEST_F(KeysAndZoomScenarioTest, ArrowsMoveTheRingOverFreeTilesAndEnterClearsAPair) {
    Launch(5);
    auto* keys = Game()->object()->GetComponent<KeyPlay>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(Value("game.focus"), "none") << "no ring before the first key";
    Post(Key::Right);
    ASSERT_NE(Value("game.focus"), "none");
    EXPECT_TRUE(keys->Focused()->useFlg()) << "the ring is on a free tile";
    ASSERT_TRUE(RingTo("game.freePair.first"));
    Post(Key::Enter);
    EXPECT_NE(Value("game.selected"), "none");
    ASSERT_TRUE(RingTo("game.freePair.second"));
    // Space picks as Enter does.
    Post(Key::Space);
    EXPECT_EQ(Value("erased"), "2");
    EXPECT_EQ(Value("game.selected"), "none");
    // The ring goes to a free tile near the pair; a controller's D-pad and A play the same way.
    EXPECT_NE(Value("game.focus"), "none");
    ASSERT_TRUE(RingTo("game.freePair.first"));
    Post(PadButton::A);
    EXPECT_NE(Value("game.selected"), "none");
    // A tap hides the ring until the next key.
    Tap({10.f, 1000.f});
    EXPECT_EQ(Value("game.focus"), "none");
    EXPECT_FALSE(keys->RingShown());
}

TEST_F(KeysAndZoomScenarioTest, HintAndShuffleKeysUseTheItemsThroughTheirDialogs) {
    Launch(8, true);
    ASSERT_EQ(SaveData::ItemHint(), 1);
    // H opens the hint's dialog as its button does; Tab puts the ring on using the stock, Enter uses it.
    Post(Key::H);
    ASSERT_TRUE(FramesUntil(
        [] { return TapTarget::Find("Canvas/ItemDialog/Frame/StockUsePattern/UseStockButton").ok; }, 60));
    Frames(10);
    ASSERT_TRUE(TabTo("Canvas/ItemDialog/Frame/StockUsePattern/UseStockButton")) << Value("ui.focus");
    Post(Key::Enter);
    EXPECT_TRUE(FramesUntil([] { return SaveData::ItemHint() == 0; }, 30));
    ASSERT_TRUE(
        FramesUntil([] { return !Game()->itemUsing && DialogOpenClose::GetOpenedDialogNum() == 0; }, 300));
    // The controller's Y is the shuffle, its A presses the control with the ring.
    ASSERT_EQ(SaveData::ItemShuffle(), 1);
    ASSERT_TRUE(FramesUntil([] { return eng::KeyFocus::IsReachable(Game()->items.itemButtonList[0]); }, 600));
    Post(PadButton::Y);
    ASSERT_TRUE(FramesUntil(
        [] { return TapTarget::Find("Canvas/ItemDialog/Frame/StockUsePattern/UseStockButton").ok; }, 60));
    Frames(10);
    ASSERT_TRUE(TabTo("Canvas/ItemDialog/Frame/StockUsePattern/UseStockButton")) << Value("ui.focus");
    Post(PadButton::A);
    EXPECT_TRUE(FramesUntil([] { return SaveData::ItemShuffle() == 0; }, 30));
    EXPECT_EQ(SaveData::Diamond(), 20) << "from stock, no diamonds";
}

TEST_F(KeysAndZoomScenarioTest, TheControllersStartOpensThePauseAndTabAndEnterResume) {
    Launch(5);
    Post(PadButton::Start);
    ASSERT_TRUE(FramesUntil([] { return DialogOpenClose::GetOpenedDialogNum() > 0; }, 30));
    Frames(30);
    // The arrows move the ring between the dialog's buttons; with none that way it lets go.
    ASSERT_TRUE(TabTo("Canvas/PauseDialog/Frame/ResumeButton")) << Value("ui.focus");
    Post(Key::Down);
    EXPECT_NE(Value("ui.focus"), "Canvas/PauseDialog/Frame/ResumeButton");
    EXPECT_NE(Value("ui.focus"), "none");
    Post(Key::Down);
    EXPECT_EQ(Value("ui.focus"), "none");
    ASSERT_TRUE(TabTo("Canvas/PauseDialog/Frame/ResumeButton")) << Value("ui.focus");
    Post(Key::Enter);
    EXPECT_TRUE(
        FramesUntil([] { return DialogOpenClose::GetOpenedDialogNum() == 0 && !Game()->PlayHeld(); }, 60));
    EXPECT_TRUE(FramesUntil([] { return Value("ui.focus") == "none"; }, 30))
        << "the ring goes with its dialog";
}

TEST_F(KeysAndZoomScenarioTest, AFingersTapPicksWhenItLiftsAndAPinchPicksNothing) {
    Launch(5);
    const glm::vec2 tile = PointOf("game.freePair.first");
    // A finger down on a free tile picks nothing yet; lifting it where it went down picks the tile.
    Finger(FingerAction::Down, 1, tile);
    Frames(1);
    EXPECT_EQ(Value("game.selected"), "none");
    Finger(FingerAction::Up, 1, tile);
    Frames(1);
    EXPECT_NE(Value("game.selected"), "none");
    Tap(tile);
    ASSERT_EQ(Value("game.selected"), "none") << "a mouse tap on the selected tile lets it go at once";
    // Two fingers on the same tile, moving apart: a zoom, and the tile stays as it was.
    Finger(FingerAction::Down, 1, tile);
    Finger(FingerAction::Down, 2, tile + glm::vec2(80.f, 0.f));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Finger(FingerAction::Move, 1, tile - glm::vec2(6.f * i, 0.f));
        Finger(FingerAction::Move, 2, tile + glm::vec2(80.f + 6.f * i, 0.f));
        Frames(1);
    }
    Finger(FingerAction::Up, 2, tile + glm::vec2(140.f, 0.f));
    Finger(FingerAction::Up, 1, tile - glm::vec2(60.f, 0.f));
    Frames(2);
    EXPECT_GT(Game()->gestures.zoom.zoom(), 1.5f);
    EXPECT_EQ(Value("game.selected"), "none");
    EXPECT_EQ(Value("erased"), "0");
}

TEST_F(KeysAndZoomScenarioTest, AMouseDragTiltsTheFittedBoardAndPansAZoomedOneWithoutTilting) {
    Launch(5);
    eng::Object* tilt = eng::Object::FindObject("Rotate");
    ASSERT_NE(tilt, nullptr);
    app->TapDown({360.f, 1000.f});
    for (int i = 1; i <= 8; ++i) {
        app->PointerMoveTo({360.f, 1000.f - 20.f * i});
        Frames(1);
    }
    EXPECT_GT(glm::length(tilt->transform().localEulerAngles()), 1.f) << "the swipe tilts at the fitted size";
    app->TapUp();
    Frames(1);
    EXPECT_EQ(Value("game.shift"), "0.00 0.00");
    // Let the board turn back, then zoom in and drag: the picture moves, the board does not turn.
    FramesUntil([tilt] { return glm::length(tilt->transform().localEulerAngles()) < 1e-3f; }, 120);
    Wheel({360.f, 640.f}, 4);
    ASSERT_GT(Game()->gestures.zoom.zoom(), 2.f);
    app->TapDown({360.f, 1000.f});
    for (int i = 1; i <= 8; ++i) {
        app->PointerMoveTo({360.f, 1000.f - 20.f * i});
        Frames(1);
    }
    app->TapUp();
    Frames(1);
    EXPECT_LT(glm::length(tilt->transform().localEulerAngles()), 1e-3f);
    EXPECT_GT(Game()->gestures.zoom.shift().y, 0.1f) << "dragged up, the picture went up";
    EXPECT_EQ(Value("game.selected"), "none") << "a pan picks nothing";
}

// The largest board of the table zoomed to 2.5 times: a tap picks the tile the zoomed picture shows
// there (the hit test goes through the zoomed camera).
TEST_F(KeysAndZoomScenarioTest, OnTheLargestBoardZoomedATapPicksTheTileShownThere) {
    Launch(200);
    Wheel({360.f, 640.f}, 10);
    ASSERT_EQ(Value("game.zoom"), "2.50");
    const std::string first = Value("game.freePair.first");
    ASSERT_NE(first, "none");
    Tap(PointOf("game.freePair.first"));
    EXPECT_NE(Value("game.selected"), "none");
    Tap(PointOf("game.freePair.second"));
    EXPECT_EQ(Value("erased"), "2");
}

}  // namespace
