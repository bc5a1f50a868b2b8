#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/App.h"
#include "app/TapTarget.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "online/Url.h"
#include "play/DeveloperPanel.h"
#include "play/DiamondExchangeManager.h"
#include "play/GameController.h"
#include "save/SaveData.h"
#include "screens/ExitDialog.h"
#include "server/EmbeddedServer.h"
#include "support/AppFrames.h"
#include "uikit/LoadingPanel.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kRetry = "Dialog Canvas/LoadingPanel/Error/Frame/Retry";
constexpr const char* kSettings = "Canvas/SettingButton";

// A port that takes connections and never answers: a request to it waits until the socket closes.
class SilentPort {
  public:
    explicit SilentPort(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listening_ =
            ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 8) == 0;
    }
    ~SilentPort() { Close(); }
    bool listening() const { return listening_; }
    // Drops the waiting connections: their requests fail at once.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
    bool listening_ = false;
};

// The whole game headless against a server of the test's own on a fixed port, which the test stops,
// silences and starts again while the player waits at the title.
class WaitingOverlayScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("bw-waiting-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        serverOptions_.databasePath = (folder_ / "server.db").string();
        serverOptions_.logRequests = false;
        StartServer();
        ASSERT_TRUE(server_);
        serverOptions_.port = server_->Port();
        baseUrl_ = "http://127.0.0.1:" + std::to_string(server_->Port());

        LaunchOptions options;
        options.headless = true;
        options.prefsPath = (folder_ / "prefs.db").string();
        options.serverUrl = baseUrl_;
        Orrin::Url::SetFallbackBase("");
        app_ = std::make_unique<App>(options);
        ASSERT_TRUE(app_->Start()) << app_->error();
        ExitDialog::ResetStatics();
        SaveData::SetFirstLoginAction(1);
        SaveData::SetLoginBonusGetDate(eng::DateTime::MaxValue().Date());
        ASSERT_TRUE(RunUntil([&] { return app_->engine().scenes().activeSceneName() == "Title"; }));
        ASSERT_TRUE(RunUntil([] { return TapTarget::Find(kSettings).ok; }));
    }
    void TearDown() override {
        app_.reset();
        eng::Services().http->CloseIdleConnections();
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void StartServer() {
        server_ = std::make_unique<bwserver::EmbeddedServer>(serverOptions_);
        if (!server_->Start()) server_.reset();
    }
    void StopServer() {
        eng::Services().http->CloseIdleConnections();
        server_->Stop();
        server_.reset();
    }

    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds bound = 15s) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            app_->StepFrame();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
    // A finger's tap at the control's centre, refused (a failed expectation) when something covers it.
    bool Tap(const std::string& path) {
        TapTarget::Result target = TapTarget::Find(path);
        EXPECT_TRUE(target.ok) << target.error;
        if (!target.ok) return false;
        app_->TapDown(target.point);
        app_->StepFrame();
        app_->TapUp();
        app_->StepFrame();
        return true;
    }
    // Taps once the control is shown and uncovered and its dialog has finished opening.
    void TapWhenReady(const std::string& path) {
        ASSERT_TRUE(RunUntil([&] { return TapTarget::Find(path).ok; })) << TapTarget::Find(path).error;
        for (int frame = 0; frame < 30; ++frame) app_->StepFrame();
        Tap(path);
    }
    static bool ErrorWithRetryShown() {
        LoadingPanel* panel = LoadingPanel::Instance();
        return panel && panel->errorWindow && panel->errorWindow->object()->activeSelf() &&
               panel->retryButton && panel->retryButton->activeSelf() && panel->closeButton &&
               !panel->closeButton->activeSelf();
    }
    // While the overlay is up the control under it takes no tap.
    static void ExpectCoveredByTheOverlay(const std::string& path) {
        TapTarget::Result target = TapTarget::Find(path);
        EXPECT_FALSE(target.ok) << path;
        EXPECT_NE(target.error.find("LoadingPanel/Loading"), std::string::npos) << target.error;
    }
    // Asks the server for something while it takes the connection and never answers, then lets it fail:
    // the overlay holds the screen while waiting, the error dialog offers the retry after.
    void WaitThenFail(const std::function<void()> ask, const std::string& coveredControl) {
        StopServer();
        SilentPort silent(serverOptions_.port);
        ASSERT_TRUE(silent.listening());
        ask();
        ASSERT_TRUE(RunUntil([] { return LoadingPanel::IsLoading(); }));
        for (int frame = 0; frame < 20; ++frame) app_->StepFrame();
        EXPECT_TRUE(LoadingPanel::IsLoading()) << "still waiting for the reply";
        ExpectCoveredByTheOverlay(coveredControl);
        silent.Close();
        ASSERT_TRUE(RunUntil(ErrorWithRetryShown)) << "the failed request offers a retry";
        ASSERT_TRUE(RunUntil([] { return !LoadingPanel::IsLoading(); }));
    }

    std::filesystem::path folder_;
    bwserver::ServerOptions serverOptions_;
    std::unique_ptr<bwserver::EmbeddedServer> server_;
    std::string baseUrl_;
    std::unique_ptr<App> app_;
};

TEST_F(WaitingOverlayScenarioTest, APresentFetchWaitsUnderTheOverlayAndItsRetryWorksOnceTheServerIsBack) {
    TapWhenReady(kSettings);
    TapWhenReady("Dialog Canvas/SettingWindow/Frame/PresentButton");
    WaitThenFail([&] { TapWhenReady("Dialog Canvas/GiftWindow/Frame/HistoryTab"); },
                 "Dialog Canvas/GiftWindow/Frame/PresentTab");

    // A retry while the server is still down fails again the same way.
    eng::LogCapture log;
    TapWhenReady(kRetry);
    ASSERT_TRUE(RunUntil(ErrorWithRetryShown));
    EXPECT_TRUE(log.Contains("/Present/LoadPresentHistoryList"));

    StartServer();
    ASSERT_TRUE(server_) << "the port is free again";
    log.Clear();
    TapWhenReady(kRetry);
    ASSERT_TRUE(RunUntil([&] {
        return log.Contains("JsonController : Success\nUrl : " + baseUrl_ +
                            "/Present/LoadPresentHistoryList");
    }));
    ASSERT_TRUE(RunUntil([] { return !LoadingPanel::IsLoading(); }));
    EXPECT_FALSE(LoadingPanel::Instance()->errorWindow->object()->activeSelf());
    TapWhenReady("Dialog Canvas/GiftWindow/Frame/PresentTab");
}

TEST_F(WaitingOverlayScenarioTest, ATakeoverCallWaitsUnderTheOverlayAndItsRetrySendsItAgain) {
    TapWhenReady(kSettings);
    WaitThenFail([&] { TapWhenReady("Dialog Canvas/SettingWindow/Frame/TakeoverButton"); },
                 "Dialog Canvas/SettingWindow/Frame/ContactButton");

    StartServer();
    ASSERT_TRUE(server_);
    eng::LogCapture log;
    TapWhenReady(kRetry);
    ASSERT_TRUE(RunUntil([&] {
        return log.Contains("JsonController : Success\nUrl : " + baseUrl_ + "/Takeover/GetLinkJson");
    }));
    ASSERT_TRUE(RunUntil([] { return !LoadingPanel::IsLoading(); }));
    EXPECT_FALSE(LoadingPanel::Instance()->errorWindow->object()->activeSelf());
}

}  // namespace

namespace {

// The stage select's way back to the title waits for its advertisement under the overlay, which takes
// the taps meant for the screen below until the advertisement is done.
TEST(WaitingOverlayStageSelectTest, TheWayBackWaitsForItsAdvertisementUnderTheOverlay) {
    LaunchOptions options;
    options.headless = true;
    Orrin::Url::SetFallbackBase("");
    auto app = std::make_unique<App>(options);
    ASSERT_TRUE(app->Start()) << app->error();
    ExitDialog::ResetStatics();
    SaveData::SetFirstLoginAction(1);
    SaveData::SetLoginBonusGetDate(eng::DateTime::MaxValue().Date());
    auto scene = [&] { return app->engine().scenes().activeSceneName(); };
    ASSERT_TRUE(FramesUntil(
        *app, [&] { return scene() == "Title"; }, 300));
    app->engine().scenes().LoadScene("StageSelect");
    constexpr const char* home = "Canvas/HomeButton";
    ASSERT_TRUE(FramesUntil(
        *app, [&] { return scene() == "StageSelect" && TapTarget::Find(home).ok; }, 300))
        << TapTarget::Find(home).error;
    for (int frame = 0; frame < 100; ++frame) app->StepFrame();  // the ad list and the SDK are ready
    app->PressBack();
    ASSERT_TRUE(FramesUntil(
        *app, [] { return LoadingPanel::IsLoading(); }, 60))
        << "the overlay comes up";
    TapTarget::Result target = TapTarget::Find(home);
    EXPECT_FALSE(target.ok);
    EXPECT_NE(target.error.find("LoadingPanel/Loading"), std::string::npos) << target.error;
    ASSERT_TRUE(FramesUntil(
        *app, [&] { return scene() == "Title"; }, 300))
        << "on to the title after the ad";
}

}  // namespace

namespace {

// Leaving a stage waits for its advertisement under the Game scene's own overlay, above the board's
// buttons.
TEST(WaitingOverlayGameTest, QuittingAStageWaitsUnderTheOverlayAboveTheItemButtons) {
    LaunchOptions options;
    options.headless = true;
    options.seed = 77;
    options.stage = 40;
    options.debug = options.autoplay = true;
    Orrin::Url::SetFallbackBase("");
    auto app = std::make_unique<App>(options);
    ASSERT_TRUE(app->Start()) << app->error();
    SaveData::SetStar(DiamondExchangeManager::ShownFromStage[0], 1);  // the shuffle item is on the bar
    auto started = [] { return GameController::Instance() && GameController::Instance()->gameStarted; };
    ASSERT_TRUE(FramesUntil(*app, started, 900));
    GameController::Instance()->autoPlayer.debugClear = false;
    // The developer panel that comes with the automatic play is put away, as a developer would.
    if (DeveloperPanel* panel = DeveloperPanel::Instance()) panel->DebugHideButton();
    for (int frame = 0; frame < 100; ++frame) app->StepFrame();
    const std::string item = TapTarget::PathOf(GameController::Instance()->items.itemButtonList[0]->object());
    const TapTarget::Result before = TapTarget::Find(item);
    ASSERT_TRUE(before.ok) << before.error;
    app->PressBack();
    constexpr const char* quit = "Canvas/PauseDialog/Frame/QuitButton";
    ASSERT_TRUE(FramesUntil(
        *app, [&] { return TapTarget::Find(quit).ok; }, 60));
    for (int frame = 0; frame < 20; ++frame) app->StepFrame();
    std::string error;
    ASSERT_TRUE(app->Press(quit, error)) << error;
    ASSERT_TRUE(FramesUntil(
        *app, [] { return LoadingPanel::IsLoading(); }, 60));
    // A finger on the item button lands on the overlay.
    const glm::vec2 centre =
        (glm::vec2(before.bounds.x, before.bounds.y) + glm::vec2(before.bounds.z, before.bounds.w)) * 0.5f;
    eng::UiHit hit = eng::EventSystem::Raycast(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(TapTarget::PathOf(hit.graphic->object()), "Loading Canvas/LoadingPanel/Loading");
    app.reset();
    GameController::DebugMode = false;
    GameController::DebugClearDefault = false;
    GameController::QuitWhenEnded = false;
}

}  // namespace
