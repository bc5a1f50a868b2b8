/*
 * Checks how Url joins a base address, a service path and an action name. The base is taken from
 * the service's own entry for the running platform, then from the default entry, then from the
 * fallback base. Settings are filled in by hand, read from text or loaded as an asset through
 * Instance. The platform, the fallback base and the loaded instance are static, so the fixture
 * resets them after each test.
 */
#include "online/Url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "engine/data/Resources.h"
#include "engine/net/JsonRecord.h"

#include <filesystem>
#include <fstream>

namespace {

using Orrin::Url;

Url::Platform Base(std::string production, std::string testing = {}, bool testMode = false) {
    return Url::Platform{testMode, std::move(production), std::move(testing)};
}

class UrlTest : public ::testing::Test {
  protected:
    // Without these resets, one test's platform, fallback base or loaded settings would change the
    // addresses built by the next.
    void TearDown() override {
        eng::Resources::SetRoot({});
        Url::Unload();
        Url::SetFallbackBase("");
        Url::SetRunningPlatform(Url::RunningPlatform::Android);
    }
};

TEST_F(UrlTest, ServicesResolveOwnThenDefaultThenFallback) {
    Url url;
    // The slash at the end of this base must not be doubled in the result.
    url._user._android = Base("http://127.0.0.1:1/");
    // With test mode on, the testing address wins, so port 3 is used and not 2.
    url._history._android = Base("http://127.0.0.1:2", "http://127.0.0.1:3", true);
    url._present._android = Base("", "http://127.0.0.1:4", false);  // test URL set but test mode off
    // Set for iOS only, so on Android the save service drops to the default entry on port 9.
    url._save._ios = Base("http://127.0.0.1:5");
    url._default._android = Base("http://127.0.0.1:9");
    EXPECT_EQ(url.User("Register"), "http://127.0.0.1:1/User/Register");
    EXPECT_EQ(url.History("InsertStage"), "http://127.0.0.1:3/History/InsertStage");
    EXPECT_EQ(url.Present("GetPresent"), "http://127.0.0.1:9/Present/GetPresent");
    EXPECT_EQ(url.Save("Save"), "http://127.0.0.1:9/Save/Save");
    EXPECT_EQ(url.InstallReferrer("Register"), "http://127.0.0.1:9/InstallReferrer/Register");

    Url::SetRunningPlatform(Url::RunningPlatform::IOS);
    EXPECT_EQ(url.Save("Restore"), "http://127.0.0.1:5/Save/Restore");
    EXPECT_EQ(url.User("Login"), "/User/Login");  // nothing set for iOS and no fallback

    // The fallback is looked up on each call, so the existing object picks it up at once.
    Url::SetFallbackBase("http://127.0.0.1:7/");
    EXPECT_EQ(url.User("Login"), "http://127.0.0.1:7/User/Login");
}

TEST_F(UrlTest, EveryBuilderUsesItsServicePath) {
    // No entry is set, so each builder takes the fallback base and only the service path differs.
    Url url;
    Url::SetFallbackBase("http://127.0.0.1:8");
    const std::pair<std::string, std::string> cases[] = {
        {url.User("a"), "/User/a"},
        {url.General("a"), "/General/a"},
        {url.History("a"), "/History/a"},
        {url.Takeover("a"), "/Takeover/a"},
        {url.Present("a"), "/Present/a"},
        {url.Save("a"), "/Save/a"},
        {url.FeedBack("a"), "/FeedBack/a"},
        {url.Incentive("a"), "/Incentive/a"},
        {url.InstallReferrer("a"), "/InstallReferrer/a"},
    };
    for (const auto& [built, path] : cases) EXPECT_EQ(built, "http://127.0.0.1:8" + path);
}

TEST_F(UrlTest, ReadsTheSettingsText) {
    // Absent settings and unknown keys are accepted, but a value of the wrong kind throws.
    Url url = Url::FromText(R"({"_user": {"_android": {"_testMode": true, "_testing": "http://127.0.0.1:6"}},
                                "_unknown": 1})");
    EXPECT_EQ(url.User("Login"), "http://127.0.0.1:6/User/Login");
    EXPECT_THROW(Url::FromText(R"({"_user": {"_android": {"_testMode": "yes"}}})"), eng::JsonRecord::Error);
}

TEST_F(UrlTest, ShippedAssetLoadsAndLeavesTheEmbeddedServerInCharge) {
    eng::LogCapture log;
    Url& url = Url::Instance();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    Url::SetFallbackBase("http://127.0.0.1:5000");
    // The fallback shows through, so the shipped asset sets neither a user nor a default base for
    // Android.
    EXPECT_EQ(url.User("Register"), "http://127.0.0.1:5000/User/Register");
}

TEST_F(UrlTest, MissingOrBrokenAssetIsLoggedAndLeavesEveryUrlEmpty) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("bw_url_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    eng::Resources::SetRoot(folder);
    {
        eng::LogCapture log;
        // Drops the loaded settings so that Instance reads again from the new root.
        Url::Unload();
        EXPECT_EQ(Url::Instance().User("Login"), "/User/Login");
        EXPECT_GT(log.Count(eng::LogLevel::Error), 0);
    }
    // The temporary stream closes at the end of this statement, so the malformed file is complete
    // on disk before it is read.
    std::ofstream(folder / "Url.json") << R"({"_user": [})";
    {
        eng::LogCapture log;
        Url::Unload();
        EXPECT_EQ(Url::Instance().User("Login"), "/User/Login");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Url : 設定ファイルを読めません : "));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
