/*
 * Registers a player over HTTP with an embedded server, then logs the same player in and checks
 * that both replies arrive as typed results. The fixture starts the server on its own database
 * file and points the fallback base URL at it. Send builds a request and steps the engine until
 * the request completes or ten seconds pass. The login passes on the generateId from the first
 * reply, so the registration has to come first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "online/JsonController.h"
#include "online/Url.h"
#include "server/EmbeddedServer.h"

namespace {

using namespace std::chrono_literals;
using Orrin::Json::JsonConnectionStatus;
using Orrin::Json::JsonController;

struct PlayerDto {
    std::string generateId;
    std::string publicId;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("generateId", self.generateId);
        visit("publicId", self.publicId);
    }
};

struct PlayerJson : Orrin::Json::JsonBase {
    PlayerDto user;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // The base fields are visited along with user, which is how serverDateTime gets filled for
        // the test to check.
        JsonBase::JsonFields(self, visit);
        visit("user", self.user);
    }
};

// The game's requests against the real backend on 127.0.0.1 with a fresh database, reached through the
// fallback base URL as when no backend is configured.
class EmbeddedServerRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's database.
        folder = std::filesystem::temp_directory_path() / ("bw_online_server_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        bwserver::ServerOptions options;
        options.databasePath = (folder / "server.db").string();
        options.logRequests = false;
        server = std::make_unique<bwserver::EmbeddedServer>(options);
        ASSERT_TRUE(server->Start());
        Orrin::Url::SetInstance(Orrin::Url{});
        Orrin::Url::SetFallbackBase(server->BaseUrl());
    }
    void TearDown() override {
        eng::Services().http->CloseIdleConnections();  // else the server waits them out when stopping
        server.reset();
        Orrin::Url::SetFallbackBase("");
        Orrin::Url::Unload();
        std::filesystem::remove_all(folder);
    }

    template <typename Result>
    std::optional<Result> Send(const std::string& url, Orrin::Json::JsonParameters parameter) {
        // Declared before the request because the callback writes to it by reference; the request
        // is destroyed first.
        std::optional<Result> reply;
        JsonController<Result> request(
            url, [&](const Result& r) { reply = r; }, nullptr, std::move(parameter));
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!request.IsComplete() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
        // A request that times out fails here with its own log as the message, and the caller gets
        // an empty optional, so it must check has_value before reading the reply.
        EXPECT_EQ(request.CurrentStatus(), JsonConnectionStatus::Success) << request.Log();
        return reply;
    }

    eng::Engine engine;
    std::filesystem::path folder;
    std::unique_ptr<bwserver::EmbeddedServer> server;
};

TEST_F(EmbeddedServerRequestTest, RegisterThenLoginSucceed) {
    const Orrin::Url& url = Orrin::Url::Instance();
    // The parameters form one flat list in which names and values alternate.
    auto registered = Send<PlayerJson>(url.User("Register"),
                                       {"language", "Japanese", "appVer", "1.0.0", "model", "desktop"});
    ASSERT_TRUE(registered.has_value());
    ASSERT_FALSE(registered->user.generateId.empty());
    EXPECT_FALSE(registered->serverDateTime.empty());

    // appVer and model differ from the registration, yet the same publicId must come back, since
    // generateId is what ties the login to the player.
    auto loggedIn = Send<PlayerJson>(
        url.User("Login"), {"generateId", registered->user.generateId, "appVer", "1.0.1", "model", "x"});
    ASSERT_TRUE(loggedIn.has_value());
    EXPECT_EQ(loggedIn->user.publicId, registered->user.publicId);
}

}  // namespace
