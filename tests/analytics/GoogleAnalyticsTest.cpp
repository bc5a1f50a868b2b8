/*
 * Sends analytics hits through the real client to a local HTTP server and checks the fields that
 * arrive, their order and what is logged. LogScreen and LogEvent add a sender object to the
 * engine's roots; stepping the engine lets it finish its post and remove itself, so the tests wait
 * for the number of senders to fall to zero before they read the collector. The expected values
 * rest on the preferences, device, screen size and settings that the fixture puts in place before
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/GoogleAnalytics.h"
#include "analytics/GoogleAnalyticsEvent.h"
#include "analytics/OrrinGoogleAnalyticsScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/net/FaultServer.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "online/InstallReferrer.h"
#include "online/Url.h"
#include "online/UrlQuery.h"
#include "support/TestServices.h"

namespace {

using namespace std::chrono_literals;
using Orrin::GoogleAnalytics;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A stand-in collection endpoint on 127.0.0.1 that keeps each hit's fields as they were posted.
class FakeCollector {
  public:
    explicit FakeCollector(int status = 200) {
        // The handler runs on a server thread while the test reads from its own, so both sides
        // take the mutex. The route is registered before the server starts, so no hit can arrive
        // without a handler.
        server.Routes().Post("/collect",
                             [this, status](const httplib::Request& request, httplib::Response& reply) {
                                 std::lock_guard lock(mutex);
                                 hits.push_back(Orrin::UrlQuery::Parse(request.body));
                                 contentTypes.push_back(request.get_header_value("Content-Type"));
                                 reply.status = status;
                                 reply.set_content("", "image/gif");
                             });
        server.Start();
    }
    // Returns a copy made under the lock: the caller can walk through it freely, but has to call
    // again to see later hits.
    std::vector<Fields> Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }
    std::vector<std::string> ContentTypes() {
        std::lock_guard lock(mutex);
        return contentTypes;
    }
    std::string Url() const { return server.Url("/collect"); }

  private:
    bwtest::FaultServer server;
    std::mutex mutex;
    std::vector<Fields> hits;
    std::vector<std::string> contentTypes;
};

// For looking up single fields. The map loses the order and any repeated name, so tests of the
// field order compare Fields directly.
std::map<std::string, std::string> AsMap(const Fields& fields) {
    return {fields.begin(), fields.end()};
}

// Each hit travels on its own connection, so they may reach the collector in either order.
std::vector<Fields> ScreenViewsFirst(std::vector<Fields> hits) {
    // Two hits of the same kind count as equal, and the stable sort leaves them in order of
    // arrival. A hit without "t" reads as an empty string and goes with the events.
    std::stable_sort(hits.begin(), hits.end(), [](const Fields& a, const Fields& b) {
        return AsMap(a)["t"] == "screenview" && AsMap(b)["t"] != "screenview";
    });
    return hits;
}

std::vector<std::string> Names(const Fields& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

// Counts root objects whose name starts with the sender prefix; rfind with position 0 matches only
// at the start. The comparison adds 0 or 1 to the count.
int SenderCount() {
    int count = 0;
    for (const auto& root : eng::Engine::Current()->roots())
        count += root->name().rfind("GoogleAnalyticsThread_", 0) == 0;
    return count;
}

class GoogleAnalyticsTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        // An empty store means no client identifier and no install referrer are left from an
        // earlier test.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        services.FixDevice({.systemLanguage = "Japanese", .appVersion = "1.4.2"});
        eng::Screen::SetSize(1080, 1920);
        UseCollector(collector.Url());
    }
    // The frames let finished senders leave the engine. Idle connections are closed while the
    // collector is still running, because the fixture's members are destroyed only after TearDown.
    // The settings, screen size and preferences are shared by the process, so they are replaced
    // here too.
    void TearDown() override {
        for (int frame = 0; frame < 3; ++frame) engine.Step(1.f / 30);
        eng::Services().http->CloseIdleConnections();
        GoogleAnalytics::Unload();
        eng::Screen::SetSize(720, 1280);
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    }
    // Replaces the settings as a whole, so a test can point the client at another collector, or at
    // none, halfway through. The three tracking identifiers differ so that a hit shows which one
    // was picked; the tests expect the second.
    static void UseCollector(const std::string& url) {
        GoogleAnalytics settings;
        settings._url = url;
        settings._trackingId = {"UA-EDITOR", "UA-ANDROID", "UA-IOS"};
        settings._applicationName = "Board Wright";
        settings._applicationId = "boardwright.game";
        GoogleAnalytics::SetInstance(settings);
    }
    // Two clocks run here: each turn moves the engine on by a thirtieth of a second, but the limit
    // is real time, because a post needs real time to finish. The short sleep leaves room for the
    // network threads. Running out of time is not reported, so callers must check the result
    // themselves.
    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
    }
    void RunUntilSent() {
        // The count is also zero when no hit has been logged yet, so this has to come after the
        // Log calls.
        RunUntil([] { return SenderCount() == 0; });
    }
    static void StoreReferrer(const std::string& answer) {
        ASSERT_TRUE(Orrin::InstallReferrer::StoreAnswer(answer));
    }

    eng::Engine engine;
    FakeCollector collector;
};

TEST_F(GoogleAnalyticsTest, ScreenViewsAndEventsCarryTheProtocolFieldsInOrder) {
    GoogleAnalytics::LogScreen("Stage Select");
    GoogleAnalytics::LogEvent("Click", "ショップ/開く");
    RunUntilSent();
    const auto hits = ScreenViewsFirst(collector.Hits());
    ASSERT_EQ(hits.size(), 2u);
    const std::string cid = eng::Prefs::Current().GetString(GoogleAnalytics::DeviceUniqueIdentifierKey);
    ASSERT_FALSE(cid.empty()) << "the first hit stores the client identifier";
    // Values are escaped twice on their way: "Board Wright" becomes "Board%20Wright", is posted as
    // "Board%2520Wright", and one decoding in the collector gives back "Board%20Wright". The
    // vector is compared as a whole, so the order of these entries matters.
    const Fields common = {{"v", "1"},
                           {"ul", "Japanese"},
                           {"t", "screenview"},
                           {"sr", "1080x1920"},
                           {"an", "Board%20Wright"},
                           {"tid", "UA-ANDROID"},
                           {"aid", "boardwright.game"},
                           {"cid", cid},
                           {"av", "1.4.2"},
                           {"qt", "2500"}};
    Fields screen = common;
    screen.emplace_back("cd", "Stage%20Select");
    // The form body is decoded once here, so values show their first escaping.
    EXPECT_EQ(hits[0], screen);
    Fields event = common;
    // Index 2 is the "t" entry of common and has to follow it if the list is reordered. Apart from
    // the type and the fields at the end, an event equals a screen view.
    event[2].second = "event";
    event.emplace_back("ec", "Click");
    event.emplace_back("ea", "%E3%82%B7%E3%83%A7%E3%83%83%E3%83%97%2F%E9%96%8B%E3%81%8F");
    EXPECT_EQ(hits[1], event);
    for (const std::string& type : collector.ContentTypes())
        EXPECT_EQ(type.rfind("application/x-www-form-urlencoded", 0), 0u) << type;

    // Sent only after the first two hits are through, so it is certain to be the third in the
    // collector.
    GoogleAnalytics::LogScreen("Title");
    RunUntilSent();
    ASSERT_EQ(collector.Hits().size(), 3u);
    EXPECT_EQ(AsMap(collector.Hits()[2])["cid"], cid) << "later hits keep the same client";
}

TEST_F(GoogleAnalyticsTest, EventsOfPlayCarryTheirLabelAndAmountLast) {
    // Takes the names of the last four fields. The subtraction is unsigned, so the list must hold
    // at least four entries.
    const auto names = [](const Fields& fields) {
        std::vector<std::string> tail;
        for (size_t i = fields.size() - 4; i < fields.size(); ++i) tail.push_back(fields[i].first);
        return tail;
    };
    EXPECT_EQ(names(GoogleAnalytics::EventFields("Diamond", "Spend", "BuyShuffle", 10)),
              (std::vector<std::string>{"ec", "ea", "el", "ev"}));
    // EventFields builds the list without sending anything. Leaving out the amount drops "ev" and
    // makes the label the last field; leaving out the label as well drops "el".
    const Fields start = GoogleAnalytics::EventFields("Stage", "Start", "12", std::nullopt);
    EXPECT_EQ(start.back(), (std::pair<std::string, std::string>{"el", "12"})) << "no amount, no ev";
    EXPECT_EQ(AsMap(GoogleAnalytics::EventFields("Click", "Retry")).count("el"), 0u);
}

TEST_F(GoogleAnalyticsTest, TwoHitsInOneFrameGetTwoSendersThatRemoveThemselves) {
    GoogleAnalytics::LogScreen("A");
    GoogleAnalytics::LogScreen("B");
    // The names are read before any frame is stepped, while both senders still exist. The prefix
    // is the same for both, so the 36 characters after it have to tell them apart.
    std::vector<std::string> names;
    for (const auto& root : engine.roots())
        if (root->name().rfind("GoogleAnalyticsThread_", 0) == 0) names.push_back(root->name());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[0].size(), std::string("GoogleAnalyticsThread_").size() + 36);
    RunUntilSent();
    EXPECT_EQ(SenderCount(), 0);
    EXPECT_EQ(collector.Hits().size(), 2u);
}

TEST_F(GoogleAnalyticsTest, StoredReferrerParametersBecomeCampaignFields) {
    struct Case {
        const char* name;
        std::string referrer;  // empty: none stored
        std::map<std::string, std::string> present;
        std::vector<std::string> absent;
    };
    // In the second case an empty source and campaign are sent as "(direct)" and "(not set)",
    // escaped, while an empty term is left out; gclid keeps its own name. In the third, a
    // parameter named like a hit field takes its place, so "cd" turns from Home into Other, and an
    // empty "tid" removes that field.
    const Case cases[] = {
        {"no referrer", "", {{"cd", "Home"}}, {"cs", "cm", "cn", "ck", "cc"}},
        {"empty source, medium set",
         "utm_source=&utm_medium=cpc%20ad&utm_campaign=&utm_term=&gclid=a%2Fb",
         {{"cs", "%28direct%29"}, {"cm", "cpc%20ad"}, {"cn", "%28not%20set%29"}, {"gclid", "a%2Fb"}},
         {"ck", "cc"}},
        {"overriding a hit field", "utm_content=x&cd=Other&tid=", {{"cc", "x"}, {"cd", "Other"}}, {"tid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so the referrer of the case before must go first; otherwise a
        // case that stores none would inherit it.
        eng::Prefs::Current().DeleteKey(Orrin::InstallReferrer::QueryKey);
        if (!c.referrer.empty()) StoreReferrer(c.referrer + ",0,0");
        // The collector keeps the hits of earlier cases, so the new one is counted from here and
        // read from the back.
        const size_t before = collector.Hits().size();
        GoogleAnalytics::LogScreen("Home");
        RunUntilSent();
        ASSERT_EQ(collector.Hits().size(), before + 1);
        const Fields hit = collector.Hits().back();
        const auto fields = AsMap(hit);
        // A missing field is compared as "-", so it fails with a readable value instead of an
        // exception from at().
        for (const auto& [name, value] : c.present)
            EXPECT_EQ(fields.count(name) ? fields.at(name) : "-", value) << name;
        for (const std::string& name : c.absent) EXPECT_EQ(fields.count(name), 0u) << name;
        EXPECT_EQ(Names(hit).front(), "v") << "hit fields keep their place";
    }
}

TEST_F(GoogleAnalyticsTest, ResultsAreOnlyLogged) {
    {
        eng::LogCapture log;
        GoogleAnalytics::LogEvent("Click", "Retry");
        RunUntilSent();
        // The log holds one name:value pair per line. The "text" value is empty because the
        // collector answers with an empty body, and the hit's own description follows it.
        EXPECT_TRUE(log.Contains("url:" + collector.Url() + "\ntext:\neventName:Click\ndescription:Retry\n"));
    }
    FakeCollector refusing(500);
    UseCollector(refusing.Url());
    {
        eng::LogCapture log;
        GoogleAnalytics::LogScreen("Game");
        RunUntilSent();
        EXPECT_TRUE(log.Contains("url:" + refusing.Url() + "\ntext:\nerror:"));
        EXPECT_TRUE(log.Contains("title:Game\n"));
        EXPECT_EQ(refusing.Hits().size(), 1u) << "posted once, never again";
    }
    // Ten more frames give a repeated post the chance to show itself before the count is checked
    // again.
    for (int frame = 0; frame < 10; ++frame) engine.Step(1.f / 30);
    EXPECT_EQ(refusing.Hits().size(), 1u);
}

TEST_F(GoogleAnalyticsTest, WithoutAnAddressOrABackendNothingIsSentAndOneLineSaysSo) {
    UseCollector("");
    // The settings' address and the fallback base are both empty, so no address can be formed. The
    // two hits share a single log entry, and no client identifier is stored, since that happens
    // only when a hit is made.
    Orrin::Url::SetFallbackBase("");
    eng::LogCapture log;
    GoogleAnalytics::LogScreen("Title");
    GoogleAnalytics::LogEvent("Click", "");
    EXPECT_EQ(SenderCount(), 0);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(collector.Hits().empty());
    EXPECT_FALSE(eng::Prefs::Current().HasKey(GoogleAnalytics::DeviceUniqueIdentifierKey));
}

TEST_F(GoogleAnalyticsTest, WithoutAnAddressHitsGoToTheBackendInUse) {
    UseCollector("");
    const std::string collect = collector.Url();
    // Cuts "/collect" off the collector's address to get the base; CollectUrl has to add it again
    // and arrive at the same address.
    Orrin::Url::SetFallbackBase(collect.substr(0, collect.size() - std::string("/collect").size()));
    EXPECT_EQ(GoogleAnalytics::CollectUrl(), collect);
    GoogleAnalytics::LogScreen("Title");
    RunUntilSent();
    // TearDown doesn't touch the fallback base, so it is cleared here, ahead of the ASSERT that
    // could leave the test early.
    Orrin::Url::SetFallbackBase("");
    ASSERT_EQ(collector.Hits().size(), 1u);
    EXPECT_EQ(AsMap(collector.Hits()[0])["cd"], "Title");
}

TEST_F(GoogleAnalyticsTest, AnUnreachableCollectorCostsTheFrameNothing) {
    UseCollector("http://127.0.0.1:9/collect");
    eng::LogCapture log;
    // A post that gets no answer ends like a refused one: an error in the log and the sender
    // removed, with no exception reaching the frame loop.
    GoogleAnalytics::LogEvent("Click", "Retry");
    RunUntilSent();
    EXPECT_EQ(SenderCount(), 0) << "the sender goes away after its one failed post";
    EXPECT_TRUE(log.Contains("error:"));
}

TEST_F(GoogleAnalyticsTest, AMissingSettingsAssetIsAnErrorAndTheHitIsDropped) {
    // SetUp has already installed settings; they must be dropped, or the client would use them and
    // not look for the asset under the changed root.
    GoogleAnalytics::Unload();
    const std::filesystem::path resources = eng::Resources::Root();
    eng::Resources::SetRoot(std::filesystem::temp_directory_path() / "bw_no_resources_here");
    eng::LogCapture log;
    GoogleAnalytics::LogScreen("Title");
    EXPECT_EQ(SenderCount(), 0);
    EXPECT_TRUE(log.Contains("GoogleAnalytics"));
    // The root is restored before the second Unload, so the next Instance() loads the real asset
    // and not what the failed attempt left behind.
    eng::Resources::SetRoot(resources);
    GoogleAnalytics::Unload();
    EXPECT_NO_THROW(GoogleAnalytics::Instance()) << "the built resources carry the asset";
    EXPECT_TRUE(GoogleAnalytics::Instance()._url.empty()) << "the default build posts to its backend";
    EXPECT_FALSE(GoogleAnalytics::Instance()._trackingId.Id().empty());
}

TEST_F(GoogleAnalyticsTest, SceneComponentsSendTheirHits) {
    eng::Object* screenObject = eng::Object::Create("Screen");
    // The component sends its hit when its object becomes active. Adding it to an inactive object
    // leaves time to set the title, which the hit of SetActive(true) then carries.
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<Orrin::GoogleAnalyticsScreen>();
    screen->title = "Shop";
    eng::Object* button = eng::Object::Create("Button");
    auto* event = button->AddComponent<Orrin::GoogleAnalyticsEvent>();
    event->_description = "Buy";
    screenObject->SetActive(true);
    eng::Button* clicked = eng::Object::Create("Clicked")->AddComponent<eng::Button>();
    // Covers the two ways to an event: Attach ties one to a button's press, while the other
    // component has its OnClick called directly.
    Orrin::GoogleAnalyticsEvent::Attach(clicked, "Title/StageSelect");
    event->OnClick();
    clicked->Press();
    RunUntilSent();
    const auto hits = ScreenViewsFirst(collector.Hits());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(AsMap(hits[0])["cd"], "Shop");
    std::vector<std::string> actions = {AsMap(hits[1])["ea"], AsMap(hits[2])["ea"]};
    // The two events may arrive in either order, so their actions are sorted before the
    // comparison.
    std::sort(actions.begin(), actions.end());
    EXPECT_EQ(actions, (std::vector<std::string>{"Buy", "Title%2FStageSelect"}));
    EXPECT_EQ(AsMap(hits[1])["ec"], "Click");
}

// Arguments are taken in pairs of name and value: a missing name is written as "null", a missing
// value as nothing, and each pair ends its own line.
TEST(GoogleAnalyticsJointTest, JoinsPairsForTheLog) {
    EXPECT_EQ(GoogleAnalytics::Joint({"url", "u", std::nullopt, "v", "text", std::nullopt}),
              "url:u\nnull:v\ntext:\n");
}

}  // namespace
