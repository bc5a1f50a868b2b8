#pragma once

#include <memory>
#include <string>

#include "server/ServerOptions.h"

namespace bwserver {

class ApiRouter;
class ConnectionFront;
class FrontedHttpServer;
class CollectService;
class DashboardService;
class PasswordHasher;
class PlayerKeys;
class StaticSite;
class Store;

// A running backend: the HTTP routes over a SQLite store, serving on its own threads. The game starts one
// on an ephemeral loopback port when no backend is configured; the server executable runs one in front.
class EmbeddedServer {
  public:
    explicit EmbeddedServer(ServerOptions options);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Opens the database and starts listening; false (with an error log line) when either fails.
    bool Start();
    // Stops listening, finishes the requests being answered and closes every connection; safe to call
    // more than once.
    void Stop();

    bool IsRunning() const { return running_; }
    // The port actually bound (the ephemeral one when the options asked for 0); 0 before Start.
    int Port() const { return port_; }
    // "http://host:port", the base URL the client puts before each service path.
    std::string BaseUrl() const;
    // The store behind the routes, for operator commands and tests.
    Store& GetStore() { return *store_; }

  private:
    ServerOptions options_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<PlayerKeys> keys_;
    std::unique_ptr<ApiRouter> router_;
    std::unique_ptr<FrontedHttpServer> http_;
    std::unique_ptr<ConnectionFront> front_;
    std::unique_ptr<CollectService> collector_;
    std::unique_ptr<DashboardService> dashboard_;
    std::unique_ptr<StaticSite> site_;
    int port_ = 0;
    bool running_ = false;
};

}  // namespace bwserver
