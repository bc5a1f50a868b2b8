#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/App.h"
#include "app/EmbeddedBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/JsonController.h"
#include "online/Url.h"
#include "online/User.h"
#include "online/UserJson.h"
#include "save/SaveData.h"
#include "save/SaveJson.h"
#include "screens/LoadManager.h"
#include "server/EmbeddedServer.h"
#include "uikit/LoadingPanel.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kRetryButton = "Load Canvas/LoadingPanel/Error/Frame/Retry";

// A fresh folder for one test's preference file and server database, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("bw-login-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

int CountLines(const eng::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const eng::LogEntry& entry : log.Entries())
        if (entry.message.find(text) != std::string::npos) ++count;
    return count;
}

// Until the menus bring their own, the title is an empty scene, enough to see the switch.
void EnsureTitleScene(App& app) {
    if (!app.engine().scenes().HasScene("Title"))
        app.engine().scenes().Register("Title", 3, [] { eng::Object::Create("TitleStandIn"); });
}

// Runs frames until the condition holds or a generous real-time bound passes.
bool RunUntil(App& app, const std::function<bool()>& condition, std::chrono::seconds bound = 15s) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        app.StepFrame();
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

bool ErrorDialogOpen() {
    LoadingPanel* panel = LoadingPanel::Instance();
    return panel && panel->errorWindow && panel->errorWindow->object()->activeSelf() && panel->retryButton &&
           panel->retryButton->activeSelf();
}

std::unique_ptr<App> StartApp(const ScratchFolder& folder, std::optional<std::string> serverUrl = {}) {
    LaunchOptions options;
    options.headless = true;
    options.prefsPath = folder.File("prefs.db");
    options.serverUrl = std::move(serverUrl);
    // An app pointed at a server of the test's own leaves that address behind as the fallback.
    Orrin::Url::SetFallbackBase("");
    auto app = std::make_unique<App>(options);
    if (!app->Start()) {
        ADD_FAILURE() << app->error();
        return nullptr;
    }
    EnsureTitleScene(*app);
    return app;
}

// The reply members these tests read of the takeover and backup calls.
struct ResultJson : Orrin::Json::JsonBase {
    int result = -1;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("result", self.result);
    }
};

// Runs one backend call through the game's request controller while the app keeps running.
template <typename Reply>
std::optional<Reply> Call(App& app, const std::string& url, Orrin::Json::JsonParameters fields) {
    std::optional<Reply> reply;
    bool done = false;
    Orrin::Json::JsonController<Reply>(
        url,
        [&](const Reply& r) {
            reply = r;
            done = true;
        },
        [&] { done = true; }, std::move(fields));
    RunUntil(app, [&] { return done; });
    return reply;
}

std::string ActiveScene(App& app) {
    return app.engine().scenes().activeSceneName();
}

// The first start registers, stores the generate id, backs up and opens the title; the next start of
// the same install logs in with that id instead of registering again.
TEST(LoginScenarioTest, FirstStartRegistersAndBacksUpThenTheNextStartLogsIn) {
    ScratchFolder folder;
    std::string generateId;
    {
        eng::LogCapture log;
        std::unique_ptr<App> app = StartApp(folder);
        ASSERT_TRUE(app);
        ASSERT_FALSE(Orrin::User::GenerateId().has_value()) << "a fresh install has no identity";
        ASSERT_TRUE(RunUntil(*app, [] { return LoadingPanel::IsLoading(); }))
            << "the player sees the waiting overlay while signing in";
        EXPECT_FALSE(Orrin::User::GenerateId().has_value()) << "up before the reply";
        ASSERT_TRUE(RunUntil(*app, [&] { return ActiveScene(*app) == "Title"; }))
            << "still in " << ActiveScene(*app);
        EXPECT_EQ(
            CountLines(log, "JsonController : Success\nUrl : " + app->backend().baseUrl() + "/User/Register"),
            1);
        EXPECT_EQ(CountLines(log, "/User/Login"), 0);
        EXPECT_EQ(
            CountLines(log, "JsonController : Success\nUrl : " + app->backend().baseUrl() + "/Save/Save"), 1);
        generateId = Orrin::User::GenerateId().value_or("");
        EXPECT_EQ(generateId.size(), 32u) << generateId;
        EXPECT_FALSE(SaveData::PublicId().empty());
        EXPECT_FALSE(log.Contains(generateId)) << "the player's key stays out of the log";
        // The title asks for the app information; the server's clock comes back.
        EXPECT_TRUE(RunUntil(*app, [&] { return log.Contains("ログイン: "); }));
        EXPECT_TRUE(log.Contains("/General/GetGeneralList"));
    }
    {
        eng::LogCapture log;
        std::unique_ptr<App> app = StartApp(folder);
        ASSERT_TRUE(app);
        EXPECT_EQ(Orrin::User::GenerateId().value_or(""), generateId) << "kept in the preference file";
        ASSERT_TRUE(RunUntil(*app, [&] { return ActiveScene(*app) == "Title"; }));
        EXPECT_EQ(
            CountLines(log, "JsonController : Success\nUrl : " + app->backend().baseUrl() + "/User/Login"),
            1);
        EXPECT_EQ(CountLines(log, "/User/Register"), 0);
        EXPECT_EQ(Orrin::User::GenerateId().value_or(""), generateId);
    }
}

// With the server down the load scene stops at the error panel and stays there; once the server is
// back one retry registers, and the sequence goes on to the title.
TEST(LoginScenarioTest, NetworkFailureShowsTheErrorPanelAndRetryWorksOnceTheServerIsBack) {
    ScratchFolder folder;
    bwserver::ServerOptions serverOptions;
    serverOptions.databasePath = folder.File("server.db");
    serverOptions.logRequests = false;
    int port = 0;
    {
        bwserver::EmbeddedServer probe(serverOptions);
        ASSERT_TRUE(probe.Start());
        port = probe.Port();
        probe.Stop();
    }
    const std::string baseUrl = "http://127.0.0.1:" + std::to_string(port);

    eng::LogCapture log;
    std::unique_ptr<App> app = StartApp(folder, baseUrl);
    ASSERT_TRUE(app);
    ASSERT_TRUE(RunUntil(*app, ErrorDialogOpen)) << "no error panel";
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "JsonController : WWWError\nUrl : " + baseUrl + "/User/Register"));
    EXPECT_EQ(LoadManager::Instance()->status, LoadManager::Status::Failed);

    // No way on without the server: the retry only shows the panel again.
    std::string error;
    ASSERT_TRUE(app->Press(kRetryButton, error)) << error;
    ASSERT_TRUE(RunUntil(*app, ErrorDialogOpen));
    for (int frame = 0; frame < 60; ++frame) app->StepFrame();
    EXPECT_EQ(ActiveScene(*app), "Load");
    EXPECT_FALSE(Orrin::User::GenerateId().has_value());

    serverOptions.port = port;
    bwserver::EmbeddedServer server(serverOptions);
    ASSERT_TRUE(server.Start());
    log.Clear();
    ASSERT_TRUE(app->Press(kRetryButton, error)) << error;
    ASSERT_TRUE(RunUntil(*app, [&] { return ActiveScene(*app) == "Title"; }))
        << "still in " << ActiveScene(*app);
    EXPECT_EQ(CountLines(log, "JsonController : Success\nUrl : " + baseUrl + "/User/Register"), 1);
    EXPECT_EQ(CountLines(log, "JsonController : Success\nUrl : " + baseUrl + "/Save/Save"), 1);
    EXPECT_EQ(Orrin::User::GenerateId().value_or("").size(), 32u);

    app.reset();
    eng::Services().http->CloseIdleConnections();
    server.Stop();
}

// Progress moved here from another device: after the takeover the next start of this device receives
// the other account's copy in reply to its backup, takes it over before the title, and confirms it.
TEST(LoginScenarioTest, AfterATakeoverTheNextStartRestoresTheOtherDevicesProgress) {
    ScratchFolder folder;
    {
        std::unique_ptr<App> app = StartApp(folder);
        ASSERT_TRUE(app);
        ASSERT_TRUE(RunUntil(*app, [&] { return ActiveScene(*app) == "Title"; }));
        const Orrin::Url& url = Orrin::Url::Instance();

        // The old device: a player with progress of its own and a takeover ID.
        auto old = Call<Orrin::UserJson>(*app, url.User("Register"),
                                         {"language", "Japanese", "appVer", "1.0.0", "model", "old phone"});
        ASSERT_TRUE(old);
        const std::string oldId = old->user.generateId;
        ASSERT_TRUE(Call<ResultJson>(*app, url.Save("Save"),
                                     {"generate_id", oldId, "diamond", 321, "stage", 2, "name", "Old", "data",
                                      "321_4_5_6", "star", "33", "unlock_stage", "5"}));
        auto linked = Call<ResultJson>(*app, url.Takeover("Register"),
                                       {"generate_id", oldId, "link_id", "oldphone", "password", "secret12"});
        ASSERT_TRUE(linked);
        ASSERT_EQ(linked->result, 0);

        // This device takes the account over.
        auto loaded = Call<ResultJson>(*app, url.Takeover("Load"),
                                       {"generate_id", Orrin::User::GenerateId().value_or(""), "link_id",
                                        "oldphone", "password", "secret12"});
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->result, 0);
        EXPECT_EQ(SaveData::Diamond(), 0) << "nothing changes before the next start";
    }
    eng::LogCapture log;
    std::unique_ptr<App> app = StartApp(folder);
    ASSERT_TRUE(app);
    ASSERT_TRUE(RunUntil(*app, [&] { return ActiveScene(*app) == "Title"; }));
    EXPECT_EQ(
        CountLines(log, "JsonController : Success\nUrl : " + app->backend().baseUrl() + "/Save/Restore"), 1);
    EXPECT_EQ(SaveData::Diamond(), 321);
    EXPECT_EQ(SaveData::ItemShuffle(), 4);
    EXPECT_EQ(SaveData::ItemHint(), 5);
    EXPECT_EQ(SaveData::ItemStop(), 6);
    EXPECT_EQ(SaveData::Name(), "Old");
    EXPECT_EQ(SaveData::StarData(), "33");
    EXPECT_EQ(SaveData::ReleaseStage(), std::vector<int>{5});

    // Confirmed: the server keeps this device's backups again instead of answering with its copy.
    SaveData::SetDiamond(400);
    auto again =
        Call<SaveJson>(*app, Orrin::Url::Instance().Save("Save"),
                       {"generate_id", Orrin::User::GenerateId().value_or(""), "diamond", 400, "stage", 2,
                        "name", "Old", "data", SaveData::ToServerData(), "star", "33", "unlock_stage", "5"});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->restore, 0);
    EXPECT_EQ(again->data, SaveData::ToServerData());
}

}  // namespace
