#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/PasswordHasher.h"

namespace bwserver {

// How a server instance listens, where it keeps its data and how it behaves.
struct ServerOptions {
    std::string host = "127.0.0.1";
    // 0 picks a free ephemeral port.
    int port = 0;
    std::string databasePath;
    // A database thrown away when the run ends (a headless game's built-in backend): commits do not wait
    // for the disk, which such a database never needs.
    bool scratchDatabase = false;
    // "sqlite:PATH" or "postgres:CONNINFO"; when empty the SQLite file databasePath.
    std::string store;
    // PostgreSQL connections this instance opens at most, and how long a request waits for one before
    // it is answered 503 with Retry-After.
    int storeConnections = 16;
    int storeWaitMilliseconds = 2000;
    // The server's secret key as 64 hex digits, from a setting; when empty the key lives in keyFile.
    std::string secretKey;
    // The file holding the secret key, made with a fresh random key on the first start;
    // "<databasePath>.key" (SQLite) or "boardwright.key" (PostgreSQL) when empty. It must stay with the
    // database: player keys are stored as digests made with it.
    std::string keyFile;
    // Request threads. They answer whole requests only: connections that are idle or still sending do
    // not hold one.
    int threads = 8;
    std::size_t maxBodyBytes = 64 * 1024;
    // How long an idle keep-alive connection stays open.
    int keepAliveSeconds = 5;
    // The time a client has to send one request's headers and body, however it spreads them.
    int requestSeconds = 10;
    // Connections one address may hold open at once; further ones are closed on arrival.
    std::size_t maxConnectionsPerAddress = 64;
    std::size_t maxConnections = 8192;
    // Load balancers in front of this instance: their connections are not held to the per-address cap,
    // and the X-Forwarded-For they send names the client (ignored from anyone else).
    std::vector<std::string> trustedProxies;
    int listenBacklog = 1024;
    bool logRequests = true;
    // The folder of the browser build to serve on the API's origin; nothing is served when empty.
    std::string webRoot;
    // Analytics hits older than this are pruned; 0 keeps them for ever.
    int hitRetentionDays = 90;
    PasswordHasher::Cost passwordCost = PasswordHasher::Cost::Interactive;
    // The server's clock in Unix seconds; the system clock when empty (tests move it by hand).
    std::function<std::int64_t()> clock;
};

}  // namespace bwserver
