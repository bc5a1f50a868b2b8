/*
 * Keeps one set of service URLs, read from the settings asset on first use, and turns a service
 * and a call name into a full address. The fallback base and the running platform live outside
 * that set, so replacing or unloading the settings leaves them as they were.
 */
#include "online/Url.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/net/JsonRecord.h"

namespace Orrin {

namespace {

std::string fallbackBase;
Url::RunningPlatform runningPlatform = Url::RunningPlatform::Android;

// Build's paths begin with a slash, so "host/api//" is cut to "host/api" to avoid a doubled one.
std::string WithoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

std::optional<Url>& Url::Loaded() {
    static std::optional<Url> loaded;
    return loaded;
}

Url& Url::Instance() {
    // A failed load is stored too, as empty settings, so the asset is not tried again until
    // Unload().
    if (!Loaded()) Loaded() = Load();
    return *Loaded();
}

void Url::SetInstance(const Url& url) {
    Loaded() = url;
}

void Url::Unload() {
    Loaded().reset();
}

Url Url::FromText(std::string_view text) {
    return eng::JsonRecord::Parse<Url>(text);
}

Url Url::Load() {
    // Resources logs a missing asset itself.
    std::optional<std::string> text = eng::Resources::LoadText("Url");
    if (!text) return {};
    try {
        return FromText(*text);
    } catch (const eng::JsonRecord::Error& error) {
        eng::Log::Error(std::string("Url : 設定ファイルを読めません : ") + error.what());
        return {};
    }
}

void Url::SetFallbackBase(std::string base) {
    fallbackBase = WithoutTrailingSlash(std::move(base));
}

const std::string& Url::FallbackBase() {
    return fallbackBase;
}

void Url::SetRunningPlatform(RunningPlatform platform) {
    runningPlatform = platform;
}

std::string Url::BaseUrl(const Environment& environment) const {
    // The platform and test mode pick the URL before the emptiness check: with test mode on and
    // `_testing` empty, a filled `_production` is passed over and `_default` is asked next.
    const std::string& own = environment.BaseUrl(runningPlatform);
    if (!own.empty()) return WithoutTrailingSlash(own);
    const std::string& shared = _default.BaseUrl(runningPlatform);
    if (!shared.empty()) return WithoutTrailingSlash(shared);
    return fallbackBase;
}

std::string Url::Build(const Environment& environment, std::string_view path, std::string_view add) const {
    return BaseUrl(environment) + std::string(path) + std::string(add);
}

}  // namespace Orrin
