/*
 * Tests the choice of an advertisement by share, platform and language, and the start-up path that
 * obtains the list of candidates. The draw tests call Judge on lists built in memory and compare
 * frequencies. The download tests run StartUp against a local HTTP server, whose replies are set
 * beforehand, and read the resulting status, ids and cached text. Settings, status and list live
 * in the static AdManager and the cache in Prefs, so the download fixture resets them to keep one
 * test from affecting another.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/data/Prefs.h"
#include "engine/net/FaultServer.h"
#include "engine/platform/AdvertisingIdClient.h"
#include "engine/platform/DesktopAdvertisingIdClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "support/TestServices.h"

namespace {

using namespace std::chrono_literals;
using Orrin::Ad::AdInformation;
using Orrin::Ad::AdManager;
using Orrin::Ad::AdParameter;
using Orrin::Ad::AdStatus;

AdParameter Entry(int id, int spot, int percent, bool active = true, int platform = 0,
                  std::string language = "") {
    AdParameter entry;
    entry.id = id;
    entry.spot = spot;
    entry.percent = percent;
    entry.active = active;
    entry.platform = platform;
    entry.language = std::move(language);
    return entry;
}

// How often each entry id (0 for none) is drawn for the spot in the given number of draws.
std::map<int, int> Draws(AdInformation& information, int spot, int count) {
    std::map<int, int> seen;
    for (int i = 0; i < count; ++i) {
        AdParameter* drawn = AdManager::Judge(spot, &information);
        ++seen[drawn ? drawn->id : 0];
    }
    return seen;
}

TEST(AdManagerJudge, SharesArePartsOfOneHundredForTheWholeSpot) {
    eng::Random::Shared().Seed(7);
    struct Case {
        const char* name;
        std::vector<AdParameter> list;
        std::map<int, double> expected;  // id -> share, 0 = no ad
    };
    // Shares are taken off 100 in list order: with 30 and 50, the first gets 30 percent of the
    // draws, the second 50, and the remaining 20 give no ad. A first entry with 100 leaves nothing
    // for the 50 behind it. Entries for another spot or platform, inactive ones and those whose
    // language does not match are left out of the sum.
    const std::vector<Case> cases = {
        {"full share first wins always", {Entry(1, 5, 100), Entry(2, 5, 50)}, {{1, 1.0}}},
        {"zero share is passed over", {Entry(1, 5, 0), Entry(2, 5, 100)}, {{2, 1.0}}},
        {"entries that do not qualify take no share",
         {Entry(1, 5, 100, true, 1), Entry(2, 5, 100, false), Entry(3, 6, 100),
          Entry(4, 5, 100, true, 0, "!x"), Entry(5, 5, 100)},
         {{5, 1.0}}},
        {"thirty and fifty leave twenty without ad",
         {Entry(1, 5, 30), Entry(2, 5, 50)},
         {{1, 0.3}, {2, 0.5}, {0, 0.2}}},
        {"no entry for the spot", {Entry(1, 6, 100)}, {{0, 1.0}}},
    };
    for (const Case& c : cases) {
        AdInformation information{c.list};
        const int count = 20000;
        std::map<int, int> seen = Draws(information, 5, count);
        int total = 0;
        for (const auto& [id, share] : c.expected) {
            // With 20000 draws the margin of 0.02 is 400, so a share of 0.3 may come out between
            // 5600 and 6400.
            EXPECT_NEAR(seen[id] / double(count), share, 0.02) << c.name << " id " << id;
            total += seen[id];
        }
        // Only expected ids are looked up above; a draw of some other id would be absent from the
        // sum, and the total would fall short of count.
        EXPECT_EQ(total, count) << c.name << ": an unexpected entry was drawn";
    }
}

TEST(AdManagerJudge, NoListGivesNone) {
    AdInformation empty;
    EXPECT_EQ(AdManager::Judge(1, nullptr), nullptr);
    EXPECT_EQ(AdManager::Judge(1, &empty), nullptr);
}

TEST(AdParameterLanguage, MatchesThePiecesNamingTheSystemLanguage) {
    TestServices services;
    struct Case {
        std::string system;
        std::string language;
        bool matches;
    };
    // A comma separates pieces, and one piece naming the system language is enough, whatever its
    // case and whatever blank pieces stand before it. A leading exclamation mark does not negate:
    // with Japanese, both !Japanese and !Korean fail to match.
    const std::vector<Case> cases = {
        {"Korean", "Japanese,Korean", true},
        {"Japanese", "English", false},
        {"Japanese", "", true},
        {"English", "", true},
        {"Japanese", "!Japanese", false},
        {"Japanese", ",,japanese", true},
        {"Korean", "KOREAN", true},
        {"Japanese", "!Korean,", false},
    };
    for (const Case& c : cases) {
        services.FixDevice({.systemLanguage = c.system});
        AdParameter entry = Entry(1, 1, 100, true, 0, c.language);
        EXPECT_EQ(entry.JudgeLanguage(), c.matches) << c.system << " / \"" << c.language << "\"";
        // Worked out once: a later change of the device language does not change the entry's answer.
        services.FixDevice({.systemLanguage = "Chinese"});
        // Chinese is in none of the texts, so the first case, Japanese,Korean, would turn false if
        // the answer were worked out again.
        EXPECT_EQ(entry.JudgeLanguage(), c.matches);
    }
}

// An advertising identifier client that answers what the test says.
class FixedIdClient : public eng::AdvertisingIdClient {
  public:
    explicit FixedIdClient(std::string id) : id_(std::move(id)) {}
    std::string GetId() override { return id_; }

  private:
    std::string id_;
};

class AdManagerDownloadTest : public ::testing::Test {
  protected:
    TestServices services;

    void UseId(const char* id) {
        services.set.advertisingId = std::make_shared<FixedIdClient>(id);
        services.Install();
    }

    void SetUp() override {
        eng::Prefs::SetCurrent(nullptr);
        AdManager::ResetState();
        server.Routes().Get("/Ad/GetAdList", [this](const httplib::Request&, httplib::Response& response) {
            // Handlers run on server threads, so the reply settings and the record of posts are
            // shared under the mutex.
            std::lock_guard lock(mutex);
            response.status = listStatus;
            response.set_content(listBody, "application/json");
        });
        server.Routes().Post("/Ad/InsertAdvertisingId",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::lock_guard lock(mutex);
                                 posted.push_back(request.get_param_value("advertisingId"));
                                 response.status = uploadStatus;
                                 response.set_content("{}", "application/json");
                             });
        server.Start();
        // StartUp takes the server address from the installed settings, so they have to be in
        // place before a test calls it.
        AdManager settings;
        settings._environment.android = server.Url("");
        AdManager::SetInstance(settings);
    }

    void TearDown() override {
        // Connections are closed while the server object still exists, with polling so that
        // requests under way can finish; the wait ends after 5 s at the latest.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!eng::Services().http->CloseIdleConnections() && std::chrono::steady_clock::now() < deadline) {
            eng::Services().http->Poll();
            std::this_thread::sleep_for(1ms);
        }
        AdManager::ResetState();
        AdManager::SetInstance(AdManager{});
    }

    void List(int status, std::string body) {
        std::lock_guard lock(mutex);
        listStatus = status;
        listBody = std::move(body);
    }

    // Runs the start-up hook and frames until the list has loaded and the upload had time to end.
    void StartAndWait() {
        // Clears status and list of an earlier run, so one test can go through several start-ups.
        // Prefs are kept, and with them the cached list and the upload mark.
        AdManager::ResetState();
        int loadedCalls = 0;
        AdManager::OnLoaded = [&loadedCalls](AdInformation*) { ++loadedCalls; };
        AdManager::StartUp();
        auto deadline = std::chrono::steady_clock::now() + 5s;
        // The status alone is not enough: the upload may still be running after the list has
        // loaded, so requests in flight are waited for as well.
        while ((AdManager::GetAdStatus() == AdStatus::Loading || eng::Services().http->RunningCount() > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
        engine.Step(1.f / 30);
        EXPECT_EQ(loadedCalls, 1);
        // The callback holds a reference to the local counter, so it must not outlive this call.
        AdManager::OnLoaded = nullptr;
    }

    std::vector<int> Ids() {
        std::vector<int> ids;
        // No list and an empty list both give an empty result here, so the fallback test checks
        // the status as well.
        if (auto* list = AdManager::Parameters())
            for (const auto& entry : *list) ids.push_back(entry.id);
        return ids;
    }

    std::vector<std::string> Posted() {
        std::lock_guard lock(mutex);
        return posted;
    }

    eng::Engine engine;
    bwtest::FaultServer server;
    std::mutex mutex;
    int listStatus = 200;
    std::string listBody;
    int uploadStatus = 200;
    std::vector<std::string> posted;
};

const char* const ServerList =
    R"({"adList":[{"id":11,"platform":0,"spot":1,"type":0,"active":true,"percent":100,"extra":1},)"
    R"({"id":12,"spot":2}]})";

TEST_F(AdManagerDownloadTest, DownloadedListIsUsedAndCached) {
    List(200, ServerList);
    StartAndWait();
    EXPECT_EQ(AdManager::GetAdStatus(), AdStatus::Loaded);
    EXPECT_EQ(Ids(), (std::vector<int>{11, 12}));
    EXPECT_EQ(AdManager::LastData(), ServerList);
    // Missing members take 0, false and empty.
    const AdParameter& second = AdManager::Parameters()->at(1);
    EXPECT_FALSE(second.active);
    EXPECT_EQ(second.percent, 0);
    EXPECT_TRUE(second.language.empty());
}

TEST_F(AdManagerDownloadTest, FallbacksWhenTheDownloadGivesNoList) {
    AdManager withDefault = AdManager::Instance();
    withDefault._useDefaultData = {Entry(21, 1, 100)};
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string cached;
        bool useDefault;
        bool useLast;
        AdStatus expectedStatus;
        std::vector<int> expectedIds;
        std::string expectedCache;
    };
    const std::string cached = R"({"adList":[{"id":31,"spot":1,"active":true,"percent":100}]})";
    // After a failed download the cached list comes first, then the default list, then failure;
    // with the cache switched off the default is used although a cached list exists. A reply that
    // cannot be parsed counts as failed and leaves the old cache. A valid reply without entries
    // counts as loaded and is itself cached.
    const std::vector<Case> cases = {
        {"server error, cached list", 500, "", cached, true, true, AdStatus::Loaded, {31}, cached},
        {"server error, cache off", 500, "", cached, true, false, AdStatus::Loaded, {21}, cached},
        {"server error, no cache", 500, "", "", true, true, AdStatus::Loaded, {21}, ""},
        {"server error, nothing at all", 500, "", "", false, true, AdStatus::FailedToLoad, {}, ""},
        {"empty reply leaves the cache", 200, "", cached, true, true, AdStatus::Loaded, {31}, cached},
        {"unparsable reply keeps the cache",
         200,
         "{\"adList\":",
         cached,
         true,
         true,
         AdStatus::Loaded,
         {31},
         cached},
        {"empty list, no fallbacks",
         200,
         R"({"adList":[]})",
         "",
         false,
         true,
         AdStatus::Loaded,
         {},
         R"({"adList":[]})"},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh Prefs, so a list cached by the case before cannot serve as a
        // fallback.
        eng::Prefs::SetCurrent(nullptr);
        if (!c.cached.empty()) AdManager::SetLastData(c.cached);
        AdManager settings = withDefault;
        if (!c.useDefault) settings._useDefaultData.clear();
        settings._useLastData = c.useLast;
        AdManager::SetInstance(settings);
        List(c.status, c.body);
        eng::LogCapture log;
        StartAndWait();
        EXPECT_EQ(AdManager::GetAdStatus(), c.expectedStatus) << c.name;
        EXPECT_EQ(Ids(), c.expectedIds) << c.name;
        EXPECT_EQ(AdManager::LastData(), c.expectedCache) << c.name;
        EXPECT_TRUE(log.Contains("AdManager Url : " + server.Url("/Ad/GetAdList"))) << c.name;
    }
}

// The mark in Prefs is set only when the server accepts the identifier. The 500 leaves it at 0, so
// the next start-up sends id-1 again; the 200 sets it to 1, and the start-up with id-2 then sends
// nothing. The record therefore holds id-1 twice, one post for each attempt.
TEST_F(AdManagerDownloadTest, AdvertisingIdIsSentOnceAcceptedAndRetriedAfterAnError) {
    List(200, ServerList);
    UseId("");
    StartAndWait();
    EXPECT_TRUE(Posted().empty()) << "no identifier, nothing sent";

    uploadStatus = 500;
    UseId("id-1");
    StartAndWait();
    EXPECT_EQ(eng::Prefs::Current().GetInt(AdManager::InsertAdvertisingIdKey), 0);

    uploadStatus = 200;
    StartAndWait();
    EXPECT_EQ(eng::Prefs::Current().GetInt(AdManager::InsertAdvertisingIdKey), 1);

    UseId("id-2");
    StartAndWait();
    EXPECT_EQ(Posted(), (std::vector<std::string>{"id-1", "id-1"}));
}

TEST(DesktopAdvertisingIdClient, KeepsOneIdentifierPerInstallation) {
    // Replacing Prefs stands for a new installation: the identifier is kept there, so separate
    // client objects agree on it until Prefs are replaced again, after which a different one is
    // made.
    eng::Prefs::SetCurrent(nullptr);
    const std::string first = eng::DesktopAdvertisingIdClient().GetId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(eng::DesktopAdvertisingIdClient().GetId(), first);
    eng::Prefs::SetCurrent(nullptr);
    EXPECT_NE(eng::DesktopAdvertisingIdClient().GetId(), first);
}

}  // namespace
