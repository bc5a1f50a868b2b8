/*
 * Assembles the backend from its options and runs it. Start opens the store, prepares the password
 * hasher and player keys, installs the services' routes on one HTTP server object, and only then
 * opens the listening front. The front hands each received request to a callback that runs it
 * through those routes and returns the reply bytes; requests it refuses get a ready-made error
 * reply instead. The callbacks use this object's members, so the front has to stop before those
 * members go away.
 */
#include "server/EmbeddedServer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "server/ApiRouter.h"
#include "server/BufferedStream.h"
#include "server/CollectService.h"
#include "server/ConnectionFront.h"
#include "server/DashboardService.h"
#include "server/FrontedHttpServer.h"
#include "server/PasswordHasher.h"
#include "server/PlayerKeys.h"
#include "server/Reply.h"
#include "server/ServerSecret.h"
#include "server/SqliteStore.h"
#include "server/StaticSite.h"
#include "server/Store.h"
#include "server/StoreUri.h"

namespace bwserver {
namespace {

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The same wording goes into the reply body and the log line; a status not listed gets the general
// text.
const char* RefusalText(int status) {
    switch (status) {
        case 408:
            return "request not received in time";
        case 411:
            return "a request body needs a Content-Length";
        case 431:
            return "request headers too large or too many";
        default:
            return "bad request";
    }
}

// The whole reply to a request refused before any route saw it: the usual JSON error body, then close.
std::string RefusalReply(int status, std::int64_t now) {
    std::string body = Reply::Text(Reply::Failure(RefusalText(status), now));
    std::string reason = status == 408   ? "Request Timeout"
                         : status == 411 ? "Length Required"
                         : status == 431 ? "Request Header Fields Too Large"
                                         : "Bad Request";
    // Written by hand because no route or HTTP library object takes part in a refusal.
    // Content-Length is the body's size in bytes, and the empty line before the body ends the
    // headers.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

ConnectionFront::Options FrontOptions(const ServerOptions& options) {
    ConnectionFront::Options front;
    front.host = options.host;
    front.port = options.port;
    front.backlog = options.listenBacklog;
    // A thread count of 0 or below still gives one worker.
    front.workers = std::max(1, options.threads);
    front.maxConnections = options.maxConnections;
    front.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    // Many clients can arrive through one proxy address, so a cap per address would count them all
    // as one.
    front.uncappedAddresses = options.trustedProxies;
    front.requestDeadline = std::chrono::seconds(options.requestSeconds);
    front.idleTimeout = std::chrono::seconds(options.keepAliveSeconds);
    front.limits.maxBodyBytes = options.maxBodyBytes;
    return front;
}

}  // namespace

EmbeddedServer::EmbeddedServer(ServerOptions options) : options_(std::move(options)) {
    // Filled in before Start, because the services and the refusal callback all take their time
    // from this clock.
    if (!options_.clock) options_.clock = SystemNow;
}

EmbeddedServer::~EmbeddedServer() {
    // Members are destroyed in reverse order of declaration, so the site, dashboard and collector
    // would go before front_. Stopping first ends the requests that could still use them.
    Stop();
}

bool EmbeddedServer::Start() {
    if (running_) return true;
    try {
        // The store setting wins; databasePath counts only when that is empty.
        StoreUri where = StoreUri::Parse(options_.store.empty() ? options_.databasePath : options_.store);
        // The scratch option matters only for SQLite; any other kind opens the usual way.
        if (options_.scratchDatabase && where.GetKind() == StoreUri::Kind::Sqlite) {
            store_ = std::make_unique<SqliteStore>(where.Location(), false);
        } else {
            store_ = where.Open(static_cast<std::size_t>(options_.storeConnections),
                                std::chrono::milliseconds(options_.storeWaitMilliseconds));
        }
        hasher_ = std::make_unique<PasswordHasher>(options_.passwordCost);
        std::string keyFile = options_.keyFile;
        // Without a configured key file, a SQLite store at data/bw.db uses data/bw.db.key, and
        // other stores use boardwright.key in the working directory.
        if (keyFile.empty()) {
            keyFile =
                where.GetKind() == StoreUri::Kind::Sqlite ? where.Location() + ".key" : "boardwright.key";
        }
        keys_ = std::make_unique<PlayerKeys>(ServerSecret::Resolve(options_.secretKey, keyFile, *store_));
        // Runs before the front listens, so no request is served while stored keys are still being
        // converted. A count of zero logs nothing.
        if (std::size_t digested = keys_->MigrateStore(*store_)) {
            eng::Log::Info("server: " + std::to_string(digested) + " player keys stored as digests");
        }
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("server: ") + error.what());
        return false;
    }
    router_ = std::make_unique<ApiRouter>(ServiceContext{*store_, *hasher_, *keys_, options_.clock},
                                          options_.logRequests, ClientAddress(options_.trustedProxies));
    http_ = std::make_unique<FrontedHttpServer>();
    router_->Install(*http_, options_.maxBodyBytes);
    const ServiceContext context{*store_, *hasher_, *keys_, options_.clock};
    collector_ = std::make_unique<CollectService>(context, options_.hitRetentionDays);
    collector_->Install(*http_);
    dashboard_ = std::make_unique<DashboardService>(context);
    dashboard_->Install(*http_);
    if (!options_.webRoot.empty()) {
        site_ = std::make_unique<StaticSite>(options_.webRoot);
        site_->Install(*http_);
    }
    auto serve = [this](const ConnectionFront::Request& request) {
        ApiRouter::MarkRequestStart();
        // The request has already been received in full, so the library reads from memory. The
        // reply is taken from the same stream, which is why Serve must run first.
        BufferedStream stream(request.bytes, request.socket, request.ip, request.port);
        bool keepOpen = http_->Serve(stream, request.lastOnConnection);
        return ConnectionFront::Reply{stream.Reply(), keepOpen};
    };
    auto refuse = [this](int status) {
        if (options_.logRequests)
            eng::Log::Info("server: refused " + std::to_string(status) + " " + RefusalText(status));
        return RefusalReply(status, options_.clock());
    };
    front_ = std::make_unique<ConnectionFront>(FrontOptions(options_), serve, refuse);
    if (!front_->Listen()) {
        eng::Log::Error("server: cannot listen on " + options_.host + ":" + std::to_string(options_.port));
        front_.reset();
        return false;
    }
    // Read after Listen, since a configured port of 0 is settled only by binding; BaseUrl in the
    // log line below needs it.
    port_ = front_->Port();
    front_->Start();
    running_ = true;
    eng::Log::Info("server: listening on " + BaseUrl());
    return true;
}

void EmbeddedServer::Stop() {
    // Covers a second call and a Start that failed, where front_ may be null.
    if (!running_) return;
    front_->Stop();
    running_ = false;
}

std::string EmbeddedServer::BaseUrl() const {
    std::string host =
        options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
    return "http://" + host + ":" + std::to_string(port_);
}

}  // namespace bwserver
