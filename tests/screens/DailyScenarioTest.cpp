/*
 * Plays the daily stage through the real application against a server running in the test process.
 * The server takes its time from a value the test can move, which shows that the day and its deal
 * come from the server and not from the device. A device is an App with its own preferences file,
 * so starting one under another name acts as a different player's machine. Taps are hit-tested
 * like real ones, and waits step frames until a condition holds or time runs out. A deal is
 * compared as the text of its faces in board order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/TapTarget.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Text.h"
#include "online/Url.h"
#include "play/DailyStage.h"
#include "play/GameController.h"
#include "play/Piece.h"
#include "server/DateTimeText.h"
#include "server/EmbeddedServer.h"
#include "support/TempFolder.h"
#include "uikit/LoadingPanel.h"

namespace {

using namespace std::chrono_literals;

const std::string kWindow = "Dialog Canvas/DailyWindow/Frame/";

// A missing object counts as not shown, so this can be polled while scenes are still changing.
bool Shown(const std::string& path) {
    eng::Object* object = eng::Object::FindObject(path);
    return object && object->activeInHierarchy();
}

std::string TextAt(const std::string& path) {
    eng::Object* object = eng::Object::FindObject(path);
    auto* text = object ? object->GetComponent<eng::Text>() : nullptr;
    // The marker keeps a missing text from being taken for an empty one.
    return text ? text->text : "<none>";
}

// Devices against one server whose clock the test sets: the daily's day is the server's.
class DailyScenarioTest : public ::testing::Test {
  protected:
    // 2027-03-14 12:00 UTC.
    std::atomic<std::int64_t> serverNow{1'805'025'600};

    void SetUp() override {
        bwserver::ServerOptions options;
        options.databasePath = (folder / "server.db").string();
        options.logRequests = false;
        // Reads the value on each call, so moving serverNow changes the server's day without a
        // restart. The value is atomic because the server may ask from another thread.
        options.clock = [this] { return serverNow.load(); };
        server = std::make_unique<bwserver::EmbeddedServer>(options);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The app goes first, since it is the server's client, and idle connections are closed
        // before the server stops. Finish then clears the daily state, which is static and would
        // reach the next test.
        app.reset();
        eng::Services().http->CloseIdleConnections();
        server->Stop();
        DailyStage::Finish();
    }

    // Starts the device and waits for its title, with the day's login bonus taken.
    void StartDevice(const std::string& device) {
        // Destroys the previous device before the next is built, so two apps never run side by
        // side.
        app.reset();
        LaunchOptions options;
        options.headless = true;
        // The name chooses the preferences file: a new name is a new player, the same name within
        // a test would return to the old one.
        options.prefsPath = (folder / (device + ".db")).string();
        options.serverUrl = server->BaseUrl();
        // Clears the process-wide base address before the new app is given its own server.
        Orrin::Url::SetFallbackBase("");
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        ASSERT_TRUE(RunUntil([&] { return Scene() == "Title"; })) << "still in " << Scene();
        // The bonus dialog comes up on a fresh device and has to be taken before the daily button
        // accepts a tap.
        const std::string receive = "Canvas/LoginBonusDialog/Frame/ReceiveButton";
        ASSERT_TRUE(RunUntil([&] { return Pressable(receive); }));
        Press(receive);
        ASSERT_TRUE(RunUntil([&] { return Pressable("Canvas/UI/DailyButton"); }));
    }
    std::string Scene() { return app->engine().scenes().activeSceneName(); }
    // The limit is real time, since replies come over a real connection. The condition is asked
    // once more at the end, so one that comes true on the last frame still counts.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds bound = 30s) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            app->StepFrame();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
    // Being visible is not enough, as something else may lie on top; the hit test must reach the
    // control as well.
    static bool Pressable(const std::string& path) { return Shown(path) && TapTarget::Find(path).ok; }
    // A finger's tap on the control, hit-tested as a real one.
    void Press(const std::string& path) {
        const TapTarget::Result target = TapTarget::Find(path);
        ASSERT_TRUE(target.ok) << path << ": " << target.error;
        app->TapDown(target.point);
        // A frame runs between touch and release, so the app sees them as separate events.
        app->StepFrame();
        app->TapUp();
        app->StepFrame();
    }
    // Opens the daily from the title, reads its date, plays its board and gives back the faces dealt.
    std::string PlayDaily(std::string& date) {
        Press("Canvas/UI/DailyButton");
        // Uses EXPECT because googletest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(RunUntil([&] { return Pressable(kWindow + "PlayButton"); }));
        // The date has to be read before play starts, while the window showing it is still there.
        date = TextAt(kWindow + "DateText");
        Press(kWindow + "PlayButton");
        EXPECT_TRUE(
            RunUntil([] { return GameController::Instance() && GameController::Instance()->gameStarted; }));
        // Lists the faces in piece order, so two equal texts mean the same faces in the same
        // places. It stays empty when no game started, which the caller checks.
        std::string faces;
        if (GameController* game = GameController::Instance())
            for (Piece* piece : game->board.pieces) faces += std::string(HaiNameText(piece->haiName())) + " ";
        app->engine().scenes().LoadScene("Title");
        // The title takes taps once its entrance has played.
        for (int frame = 0; frame < 10; ++frame) app->StepFrame();
        EXPECT_TRUE(RunUntil([&] { return Pressable("Canvas/UI/DailyButton"); }));
        return faces;
    }

    TempFolder folder;
    std::unique_ptr<bwserver::EmbeddedServer> server;
    std::unique_ptr<App> app;
};

TEST_F(DailyScenarioTest, TheServersDayPicksTheDealTheSameOnEveryDeviceAndAnotherTheNextDay) {
    // The first ten characters of the formatted time are the date.
    const std::string today = bwserver::DateTimeText::Format(serverNow).substr(0, 10);
    StartDevice("first");
    std::string date;
    const std::string first = PlayDaily(date);
    EXPECT_EQ(date, today);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(PlayDaily(date), first) << "the same day deals the same board again";

    // Moves the server on by 86400 seconds, from noon to noon the next day. The app keeps running,
    // so it has to ask for the day again.
    serverNow += 24 * 60 * 60;
    const std::string nextDay = PlayDaily(date);
    EXPECT_EQ(date, bwserver::DateTimeText::Format(serverNow).substr(0, 10));
    EXPECT_NE(date, today);
    EXPECT_NE(nextDay, first) << "the next day brings another deal";

    // Back to the first day, so the second device's deal can be compared with the first one's.
    serverNow -= 24 * 60 * 60;
    StartDevice("second");
    EXPECT_EQ(PlayDaily(date), first) << "another device gets the day's deal too";
    EXPECT_EQ(date, today);
}

TEST_F(DailyScenarioTest, WithoutTheBackendTheDailyOffersARetryInsteadOfTheDevicesDate) {
    StartDevice("offline");
    // Stopped only after the title is reached, so it is the daily's own request that fails.
    // TearDown calls Stop a second time.
    server->Stop();
    Press("Canvas/UI/DailyButton");
    ASSERT_TRUE(RunUntil([] {
        LoadingPanel* panel = LoadingPanel::Instance();
        // The panel and its parts may not exist yet while polling, so each pointer is tested
        // before use.
        return panel && panel->errorWindow && panel->errorWindow->object()->activeSelf() &&
               panel->retryButton && panel->retryButton->activeSelf();
    }));
    EXPECT_FALSE(Shown(kWindow + "PlayButton")) << "no day, no deal";
    EXPECT_FALSE(DailyStage::Active());
    EXPECT_EQ(Scene(), "Title");
}

}  // namespace
