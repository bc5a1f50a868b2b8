#include "app/EmbeddedBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/Url.h"
#ifdef __EMSCRIPTEN__
// The browser build has no server inside; the member that would hold one stays empty.
namespace bwserver {
class EmbeddedServer {};
}  // namespace bwserver
#else
#include "server/EmbeddedServer.h"
#endif

EmbeddedBackend::EmbeddedBackend() = default;

EmbeddedBackend::~EmbeddedBackend() {
    Stop();
}

bool EmbeddedBackend::Start(const std::string& serverUrl, const std::filesystem::path& database,
                            std::string& error, bool scratchDatabase) {
    if (!serverUrl.empty()) {
        baseUrl_ = serverUrl;
        Orrin::Url::SetFallbackBase(baseUrl_);
        return true;
    }
    Orrin::Url& url = Orrin::Url::Instance();
    if (!url.BaseUrl(url._default).empty()) return true;
#ifdef __EMSCRIPTEN__
    // A page has no server of its own to start: it talks to the one that served it.
    (void)database;
    error = "no backend address is known to the page";
    return false;
#else
    bwserver::ServerOptions options;
    options.databasePath = database.string();
    options.scratchDatabase = scratchDatabase;
    options.threads = 4;
    options.logRequests = false;
    server_ = std::make_unique<bwserver::EmbeddedServer>(options);
    if (!server_->Start()) {
        error = "the built-in backend could not start (database " + options.databasePath + ")";
        server_.reset();
        return false;
    }
    baseUrl_ = server_->BaseUrl();
    Orrin::Url::SetFallbackBase(baseUrl_);
    eng::Log::Info("Built-in backend at " + baseUrl_);
    return true;
#endif
}

void EmbeddedBackend::Stop() {
    // Whatever this pointed the services at goes with it, so a later start sees a clean slate.
    if (!baseUrl_.empty() && Orrin::Url::FallbackBase() == baseUrl_) Orrin::Url::SetFallbackBase("");
    baseUrl_.clear();
#ifndef __EMSCRIPTEN__
    if (!server_) return;
    eng::Services().http->CloseIdleConnections();
    server_->Stop();
    server_.reset();
#endif
}

bool EmbeddedBackend::running() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return server_ && server_->IsRunning();
#endif
}
