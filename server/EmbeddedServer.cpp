#include "server/EmbeddedServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/Log.h"
#include "server/ApiRouter.h"
#include "server/CollectService.h"
#include "server/DashboardService.h"
#include "server/PasswordHasher.h"
#include "server/PlayerKeys.h"
#include "server/ServerSecret.h"
#include "server/SqliteStore.h"
#include "server/StaticSite.h"

namespace bwserver {
namespace {

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

EmbeddedServer::EmbeddedServer(ServerOptions options) : options_(std::move(options)) {
    if (!options_.clock) options_.clock = SystemNow;
}

EmbeddedServer::~EmbeddedServer() {
    Stop();
}

bool EmbeddedServer::Start() {
    if (running_) return true;
    try {
        store_ = std::make_unique<SqliteStore>(options_.databasePath);
        hasher_ = std::make_unique<PasswordHasher>(options_.passwordCost);
        std::string keyFile = options_.keyFile.empty() ? options_.databasePath + ".key" : options_.keyFile;
        keys_ = std::make_unique<PlayerKeys>(ServerSecret::Resolve(options_.secretKey, keyFile, *store_));
        if (std::size_t digested = keys_->MigrateStore(*store_)) {
            eng::Log::Info("server: " + std::to_string(digested) + " player keys stored as digests");
        }
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("server: ") + error.what());
        return false;
    }
    router_ = std::make_unique<ApiRouter>(ServiceContext{*store_, *hasher_, *keys_, options_.clock},
                                          options_.logRequests);
    http_ = std::make_unique<httplib::Server>();
    int threads = std::max(1, options_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_keep_alive_max_count(1000);
    // An idle keep-alive connection holds its thread, and Stop() waits for it, for this long.
    http_->set_keep_alive_timeout(options_.keepAliveSeconds);
    // Replies are small: send them at once instead of waiting on the peer's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    router_->Install(*http_);
    const ServiceContext context{*store_, *hasher_, *keys_, options_.clock};
    collector_ = std::make_unique<CollectService>(context, options_.hitRetentionDays);
    collector_->Install(*http_);
    dashboard_ = std::make_unique<DashboardService>(context);
    dashboard_->Install(*http_);
    if (!options_.webRoot.empty()) {
        site_ = std::make_unique<StaticSite>(options_.webRoot);
        site_->Install(*http_);
    }
    port_ = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                               : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        eng::Log::Error("server: cannot listen on " + options_.host + ":" + std::to_string(options_.port));
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // Stop() only reaches a server whose loop has begun, so wait for it (bounded).
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    running_ = true;
    eng::Log::Info("server: listening on " + BaseUrl());
    return true;
}

void EmbeddedServer::Stop() {
    if (!running_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

std::string EmbeddedServer::BaseUrl() const {
    std::string host =
        options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
    return "http://" + host + ":" + std::to_string(port_);
}

}  // namespace bwserver
