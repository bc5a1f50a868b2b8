#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace bwserver {
class EmbeddedServer;
}

// The game's own backend: when no server address is configured, the reference server runs inside the
// game on a free loopback port, so every online feature works on one machine.
class EmbeddedBackend {
  public:
    EmbeddedBackend();
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // Points the services at `serverUrl` when given, else at the configured URLs, else starts the
    // server with its database at `database` (one thrown away after the run when `scratchDatabase`).
    // False with error set when the server cannot start.
    bool Start(const std::string& serverUrl, const std::filesystem::path& database, std::string& error,
               bool scratchDatabase = false);
    void Stop();
    // The base URL requests go to when no service has its own.
    const std::string& baseUrl() const { return baseUrl_; }
    bool running() const;

  private:
    std::unique_ptr<bwserver::EmbeddedServer> server_;
    std::string baseUrl_;
};
