/*
 * Runs the whole application without a window and checks how it finds its server and how it writes
 * a screenshot. With no server address in the options, Start brings up a built-in backend and
 * requests go to it; with an address, that backend stays off and the URLs are built on the given
 * one. The base address is held outside the App object, so one test checks that it does not
 * outlast the app that was given it. Requests progress as frames are stepped, so a test waiting
 * for a reply has to keep stepping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/App.h"
#include "app/EmbeddedBackend.h"
#include "engine/core/NamedValues.h"
#include "online/JsonController.h"
#include "online/Url.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

struct GeneralJson : Orrin::Json::JsonBase {
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
    }
};

// The shape of the registration reply. JsonFields hands each field to a visitor under its JSON
// name, so a field that is not visited is not seen by the visitor.
struct RegisterJson : Orrin::Json::JsonBase {
    struct User {
        std::string generateId;
        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            visit("generateId", self.generateId);
        }
    } user;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // The base fields go first. The server time checked in the test is inherited, so leaving
        // this call out would drop it from the visit.
        JsonBase::JsonFields(self, visit);
        visit("user", self.user);
    }
};

LaunchOptions Headless() {
    LaunchOptions options;
    options.headless = true;
    return options;
}

// With no backend configured, the game starts its own on loopback and its requests reach it.
TEST(HeadlessAppScenarioTest, RequestReachesTheBuiltInBackend) {
    App app(Headless());
    ASSERT_TRUE(app.Start()) << app.error();
    ASSERT_TRUE(app.backend().running());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The port is left open because the test does not choose it.
    EXPECT_EQ(app.backend().baseUrl().rfind("http://127.0.0.1:", 0), 0u) << app.backend().baseUrl();

    // Declared before the request because the callback writes to it by reference, so it outlives
    // the request. It stays empty if no reply is delivered.
    std::optional<RegisterJson> reply;
    // The trailing list alternates names and values: language is Japanese, appVer is 0.1.0, model
    // is desktop.
    Orrin::Json::JsonController<RegisterJson> request(
        Orrin::Url::Instance().User("Register"), [&](const RegisterJson& r) { reply = r; }, nullptr,
        {"language", "Japanese", "appVer", "0.1.0", "model", "desktop"});
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // The deadline uses real time, so a request that never completes ends as a failed status check
    // after ten seconds instead of hanging the run.
    while (!request.IsComplete() && std::chrono::steady_clock::now() < deadline) {
        app.StepFrame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(request.CurrentStatus(), Orrin::Json::JsonConnectionStatus::Success) << request.Log();
    // Must stop the test when empty, since the next lines dereference the reply.
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->user.generateId.empty());
    EXPECT_FALSE(reply->serverDateTime.empty());
}

TEST(HeadlessAppScenarioTest, ServerFlagPointsElsewhereWithoutStartingOne) {
    LaunchOptions options = Headless();
    options.serverUrl = "http://127.0.0.1:9";
    App app(options);
    ASSERT_TRUE(app.Start()) << app.error();
    EXPECT_FALSE(app.backend().running());
    // Nothing is sent to this address; the check covers only how the base, the User path and the
    // name are joined.
    EXPECT_EQ(Orrin::Url::Instance().User("Login"), "http://127.0.0.1:9/User/Login");
}

// The inner block destroys the first app before the second starts, so whatever the second one sees
// of the old address could only come from state outside both.
TEST(HeadlessAppScenarioTest, AnotherServersAddressGoesWithTheAppThatWasGivenIt) {
    {
        LaunchOptions options = Headless();
        options.serverUrl = "http://127.0.0.1:9";
        App app(options);
        ASSERT_TRUE(app.Start()) << app.error();
    }
    App next(Headless());
    ASSERT_TRUE(next.Start()) << next.error();
    EXPECT_TRUE(next.backend().running()) << "the built-in backend starts again";
    EXPECT_EQ(Orrin::Url::FallbackBase(), next.backend().baseUrl());
}

// A headless run draws nothing until a screenshot is asked for, then writes a real PNG of the frame.
TEST(HeadlessAppScenarioTest, ScreenshotFromTheCommandLineOptions) {
    TempFolder folder;
    auto path = folder / "shot.png";
    LaunchOptions options = Headless();
    options.screenshotPath = path.string();
    // The shot falls on frame 3 and the run ends at frame 5, so Run returns by itself after the
    // picture has been asked for.
    options.screenshotFrame = 3;
    options.maxFrames = 5;
    App app(options);
    ASSERT_TRUE(app.Start()) << app.error();
    app.Run();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream file(path, std::ios::binary);
    // Zeroed so that a file shorter than eight bytes fails the comparison instead of reading stale
    // memory.
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a non-text byte followed by the letters PNG, hence the offset of one.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
}

}  // namespace
