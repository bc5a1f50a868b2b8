/*
 * Exercises advertising events from the load to the callback a caller waits for: interstitial
 * triggers, listener lists, the reward video service and the desktop SDK. The fixture tests
 * replace the SDK with a double and finish or close its ads by hand, while the desktop SDK tests
 * advance a real one by explicit amounts of time. AdVideoTest adds a local HTTP server that
 * records the reports of watched videos. AdPlaces views and AdManager lists are shared static
 * state, so the fixture resets both before and after a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "ads/AdEventCustom.h"
#include "ads/AdLauncher.h"
#include "ads/AdListenerList.h"
#include "ads/AdManager.h"
#include "ads/AdPlaces.h"
#include "ads/AdVideo.h"
#include "ads/HouseAdPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/net/FaultServer.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "online/Url.h"
#include "support/TestAdsSdk.h"
#include "support/TestServices.h"

namespace {

using namespace std::chrono_literals;
using Orrin::Ad::AdArgs;
using Orrin::Ad::AdInformation;
using Orrin::Ad::AdManager;
using Orrin::Ad::AdParameter;
using Orrin::Ad::AdStatus;

AdParameter Entry(int spot) {
    AdParameter entry;
    entry.spot = spot;
    entry.active = true;
    entry.percent = 100;
    return entry;
}

// Counts the callbacks it hears.
class CountingEvents : public Orrin::Ad::AdEventBase {
  public:
    int loaded = 0, failed = 0, closed = 0, rewarded = 0;
    std::vector<AdArgs> failedArgs;
    bool throws = false;
    void OnAdLoaded(const AdArgs&) override { ++loaded; }
    void OnAdFailedToLoad(const AdArgs& args) override {
        ++failed;
        failedArgs.push_back(args);
        if (throws) throw std::runtime_error("listener broke");
    }
    void OnAdClosed(const AdArgs&) override { ++closed; }
    void OnAdRewarded(const AdArgs&) override { ++rewarded; }
};

class AdEventsTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(nullptr);
        services.set.ads = sdk;
        services.Install();
        AdPlaces::ResetViews();
        AdManager::ResetState();
        // Interstitials on the result spot and videos on the video spot; nothing on the quit spot.
        AdManager::SetAdView(std::make_unique<AdInformation>(
            AdInformation{{Entry(AdPlaces::ResultSpot), Entry(AdPlaces::VideoSpot)}}));
        AdManager::SetAdStatus(AdStatus::Loaded);
    }

    void TearDown() override {
        AdManager::ResetState();
        AdPlaces::ResetViews();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.f / 30);
    }

    eng::Engine engine;
    std::shared_ptr<eng::TestAdsSdk> sdk = std::make_shared<eng::TestAdsSdk>();
    eng::Object* root = eng::Object::Create("Scene root");
};

// Each outcome goes through the same load and show calls and differs in how the double's ad ends.
// The completion callback has to run exactly once in each; the log text tells which path was
// taken, and adLoading has to end false.
TEST_F(AdEventsTest, InterstitialFinishesOnceInEveryOutcome) {
    enum class Outcome { NoAdDrawn, LoadFails, ShownAndClosed, TimesOut };
    struct Case {
        const char* name;
        Outcome outcome;
        const char* log;
        int shows;
    };
    const std::vector<Case> cases = {
        {"no ad drawn", Outcome::NoAdDrawn, "表示パーセントに入ってない", 0},
        {"load fails", Outcome::LoadFails, "読み込み失敗", 0},
        {"shown and closed", Outcome::ShownAndClosed, "広告閉じた", 1},
        {"still loading after the time-out", Outcome::TimesOut, "タイムアウト", 0},
    };
    for (const Case& c : cases) {
        AdPlaces::ResetViews();
        // The quit spot has no entry in the fixture's list, so nothing is drawn there and no ad is
        // made, which is why ad is tested for null further down.
        const int spot = c.outcome == Outcome::NoAdDrawn ? AdPlaces::StageQuitSpot : AdPlaces::ResultSpot;
        AdEventCustom* trigger = AdPlaces::AddInterstitial(root, spot);
        int finished = 0;
        eng::LogCapture log;
        trigger->LoadInterstitial();
        trigger->ShowInterstitial([&finished] { ++finished; });
        eng::TestAdsSdk::TestAd* ad = sdk->LastInterstitial();
        Frames(2);
        switch (c.outcome) {
            case Outcome::NoAdDrawn:
                break;
            case Outcome::LoadFails:
                ad->FinishLoad(false);
                break;
            case Outcome::ShownAndClosed:
                ad->FinishLoad(true);
                // Ten frames let the loaded ad come up; it is still open then, so the callback has
                // to wait for the close.
                Frames(10);
                EXPECT_EQ(finished, 0) << c.name << ": finished while the ad is up";
                ad->Close(false);
                break;
            case Outcome::TimesOut:
                // 330 frames are 11 s, past the time-out, so the callback has already run. The
                // load that finishes afterwards must change nothing: shows stays 0 and the count
                // stays 1.
                Frames(11 * 30);
                EXPECT_EQ(finished, 1) << c.name;
                ad->FinishLoad(true);
                break;
        }
        // Further frames give a second run of the callback the chance to appear before the count
        // is checked.
        Frames(10);
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
        EXPECT_FALSE(trigger->adLoading) << c.name << ": overlay left up";
        EXPECT_EQ(ad ? ad->shows : 0, c.shows) << c.name;
        eng::Object::Destroy(trigger->object());
        Frames(1);
    }
}

// Both states, still loading and failed, are answered inside the ShowAd call: no frame runs
// between it and the check. The launcher takes no view and makes no interstitial, so nothing is
// left to load later.
TEST_F(AdEventsTest, PlaceAnswersFailureAtOnceWhileTheListIsNotReady) {
    for (AdStatus status : {AdStatus::Loading, AdStatus::FailedToLoad}) {
        AdManager::SetAdStatus(status);
        eng::Object* place = eng::Object::Create("Place");
        auto* launcher = place->AddComponent<Orrin::Ad::AdLauncher>();
        launcher->_spot = AdPlaces::ResultSpot;
        launcher->_adViewList = {&AdPlaces::InterstitialView()};
        auto* events = place->AddComponent<CountingEvents>();
        launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(events)};
        launcher->ShowAd({});
        ASSERT_EQ(events->failed, 1);
        EXPECT_TRUE(events->failedArgs[0].empty());
        EXPECT_EQ(launcher->CurrenrtAdView(), nullptr);
        EXPECT_EQ(sdk->interstitialsMade, 0);
        eng::Object::Destroy(place);
        Frames(1);
    }
}

// The first ad is loaded but not shown. Its close goes to the listeners of the second load, and
// the status falls from Loaded to None instead of keeping the old ad's state.
TEST_F(AdEventsTest, ReloadingAnInterstitialClosesTheOldAdToTheNewListeners) {
    auto& view = AdPlaces::InterstitialView();
    CountingEvents& first = *root->AddComponent<CountingEvents>();
    CountingEvents& second = *root->AddComponent<CountingEvents>();
    view.LoadAd({&first});
    sdk->LastInterstitial()->FinishLoad(true);
    EXPECT_EQ(view.GetAdStatus(), AdStatus::Loaded);
    view.LoadAd({&second});
    EXPECT_EQ(view.GetAdStatus(), AdStatus::None) << "stays None until the new ad reports";
    EXPECT_EQ(first.closed, 0);
    EXPECT_EQ(second.closed, 1);
    EXPECT_EQ(sdk->interstitialsMade, 2);
}

TEST(AdListenerList, AListenerThatThrowsDoesNotStopTheOthers) {
    eng::Engine engine;
    eng::Object* host = eng::Object::Create("Listeners");
    auto* last = host->AddComponent<CountingEvents>();
    auto* middle = host->AddComponent<CountingEvents>();
    auto* first = host->AddComponent<CountingEvents>();
    middle->throws = true;
    Orrin::Ad::AdListenerList list;
    // The thrower stands in the middle, so listeners both before and after it are covered. The
    // exception has to stay inside Execute, or it would end the test here.
    list.Append({first, middle, last});
    list.Execute([](Orrin::Ad::IAdEvent& e) { e.OnAdFailedToLoad({}); });
    EXPECT_EQ(first->failed, 1);
    EXPECT_EQ(middle->failed, 1);
    EXPECT_EQ(last->failed, 1);
}

// Runs the video service against the double and a local server. SetUp waits out the service's
// start, so a test begins with the first load already requested.
class AdVideoTest : public AdEventsTest {
  protected:
    void SetUp() override {
        AdEventsTest::SetUp();
        server.Routes().Post("/History/InsertVideo",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 // The handler runs on a server thread while the test reads on its
                                 // own, hence the lock here and in Reports.
                                 std::lock_guard lock(mutex);
                                 reports.push_back(request.get_param_value("type_name") + "/" +
                                                   request.get_param_value("type_id"));
                                 response.set_content(R"({"eof":true,"error":""})", "application/json");
                             });
        server.Start();
        Orrin::Url::SetFallbackBase(server.Url(""));
        service = AdPlaces::StartVideoService();
        Frames(4 * 30);  // past the start-up pause
    }

    // The service goes first so that it starts no new requests, then connections are closed while
    // the server object still exists. Polling lets running requests finish, and the 5 s limit
    // keeps a stuck one from hanging the suite.
    void TearDown() override {
        eng::Object::Destroy(service->object());
        Frames(1);
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!eng::Services().http->CloseIdleConnections() && std::chrono::steady_clock::now() < deadline) {
            eng::Services().http->Poll();
            std::this_thread::sleep_for(1ms);
        }
        Orrin::Url::SetFallbackBase("");
        AdEventsTest::TearDown();
    }

    std::vector<std::string> Reports() {
        std::lock_guard lock(mutex);
        return reports;
    }

    AdVideo* service = nullptr;
    bwtest::FaultServer server;
    std::mutex mutex;
    std::vector<std::string> reports;
};

TEST_F(AdVideoTest, RewardIsPaidOnceAndOnlyWhenWatchedToTheReward) {
    eng::TestAdsSdk::TestAd& video = sdk->Video();
    ASSERT_EQ(video.loads, 1);
    int paid = 0;
    // Before a video has loaded: nothing shows and the action is dropped.
    AdVideo::ShowAd([&paid] { paid += 100; }, AdVideo::VideoType::Life);
    EXPECT_EQ(video.shows, 0);

    video.FinishLoad(true);
    AdVideo::ShowAd([&paid] { ++paid; }, AdVideo::VideoType::Life);
    EXPECT_EQ(video.shows, 1);
    video.Close(false);
    Frames(2);
    EXPECT_EQ(paid, 0) << "closed before the reward";
    EXPECT_EQ(video.loads, 2) << "a closed video makes a new load";

    video.FinishLoad(true);
    AdVideo::ShowAd([&paid] { ++paid; }, AdVideo::VideoType::StageItem);
    video.Close(true);
    Frames(3);
    EXPECT_EQ(paid, 1);
    // The report travels over real HTTP to another thread, so frames are stepped until it arrives
    // or 5 s have passed.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (Reports().empty() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
    // Leaves time for a duplicate report to turn up before exactly one is required.
    Frames(10);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "ステージ開始時アイテム/2");
}

TEST_F(AdVideoTest, FailedLoadsAreRetriedButASpotWithoutVideoStaysSilent) {
    eng::TestAdsSdk::TestAd& video = sdk->Video();
    video.FinishLoad(false);
    Frames(1);
    EXPECT_EQ(video.loads, 2);

    // The fixture is restarted so that the manager can be given a list without the video spot. The
    // second service is started and destroyed by hand, as TearDown destroys only the one from
    // SetUp.
    AdEventsTest::TearDown();
    AdEventsTest::SetUp();
    AdManager::SetAdView(std::make_unique<AdInformation>(AdInformation{{Entry(AdPlaces::ResultSpot)}}));
    AdVideo* silent = AdPlaces::StartVideoService();
    Frames(5 * 30);
    EXPECT_TRUE(silent->load);
    EXPECT_FALSE(silent->adReady);
    eng::Object::Destroy(silent->object());
}

TEST(DesktopAdsSdk, LoadsShowsAndClosesByItselfWithTheRewardFirst) {
    // Loading takes 0.5 s and showing 1 s. The updates reach 0.4 and then 0.6 for the load, and
    // 1.1 for the show, so the load is checked on both sides of its limit.
    eng::DesktopAdsSdk sdk(eng::DesktopAdsSdk::Timing{0.5f, 1.f, {}, {}});
    sdk.Initialize("app");
    std::vector<std::string> seen;
    eng::AdsSdkAd& video = sdk.RewardedVideo("unit");
    video.SetEvents({.loaded = [&] { seen.push_back("loaded"); },
                     .failedToLoad = {},
                     .opening = [&] { seen.push_back("opening"); },
                     .closed = [&] { seen.push_back("closed"); },
                     .leavingApplication = {},
                     .rewarded = [&](const std::string&) { seen.push_back("rewarded"); }});
    video.Show();
    EXPECT_TRUE(seen.empty()) << "nothing to show before a load";
    video.Load({});
    sdk.Update(0.4f);
    EXPECT_TRUE(seen.empty());
    sdk.Update(0.2f);
    video.Show();
    sdk.Update(1.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "rewarded", "closed"}));
}

TEST(DesktopAdsSdk, AnAdKeptLongerThanItsSdkNeverLoadsAndGoesQuietly) {
    auto sdk = std::make_unique<eng::DesktopAdsSdk>();
    std::unique_ptr<eng::AdsSdkAd> kept = sdk->CreateInterstitial("unit");
    bool loaded = false;
    kept->SetEvents({.loaded = [&] { loaded = true; }});
    kept->Load({});
    // The SDK is destroyed while a load is pending, and the ad outlives it. Loading, showing and
    // destroying the ad afterwards must neither report nor crash.
    sdk.reset();
    kept->Load({});
    kept->Show();
    kept.reset();
    EXPECT_FALSE(loaded);
}

// Closing is left to the panel's button, however long the show has lasted. The rounds differ in
// the time before the click: 0.2 s is short of the 1 s show and pays nothing, 5 s is past it and
// pays once.
TEST(DesktopAdsSdk, ThePanelStaysUntilClosedAndPaysOnlyAfterTheWholeShow) {
    eng::Engine engine;
    for (bool waitFirst : {false, true}) {
        eng::DesktopAdsSdk sdk(eng::DesktopAdsSdk::Timing{0.5f, 1.f, HouseAdPanel::Maker(), {}});
        sdk.Initialize("app");
        int rewards = 0, closes = 0;
        eng::AdsSdkAd& video = sdk.RewardedVideo("unit");
        video.SetEvents({.loaded = {},
                         .failedToLoad = {},
                         .opening = {},
                         .closed = [&] { ++closes; },
                         .leavingApplication = {},
                         .rewarded = [&](const std::string&) { ++rewards; }});
        video.Load({});
        sdk.Update(0.6f);
        video.Show();
        eng::Object* panel = eng::Object::FindObject(HouseAdPanel::ObjectName);
        ASSERT_NE(panel, nullptr);
        sdk.Update(waitFirst ? 5.f : 0.2f);
        EXPECT_EQ(closes, 0) << "the panel waits for its close button";
        eng::Button* close = panel->Find("CloseButton")->GetComponent<eng::Button>();
        close->onClick.Invoke();
        sdk.Update(0.01f);
        engine.Step(1.f / 30);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(rewards, waitFirst ? 1 : 0) << (waitFirst ? "watched" : "closed early");
        EXPECT_EQ(eng::Object::FindObject(HouseAdPanel::ObjectName), nullptr);
    }
}

}  // namespace
