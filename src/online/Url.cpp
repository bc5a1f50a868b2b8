#include "online/Url.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/JsonRecord.h"

namespace Orrin {

namespace {

std::string fallbackBase;
Url::RunningPlatform runningPlatform = Url::RunningPlatform::Android;

// Resources/ beside the executable, or the folder named by BW_RESOURCES.
std::filesystem::path ResourceFolder() {
    if (const char* folder = std::getenv("BW_RESOURCES"); folder && *folder) return folder;
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("Resources") : executable.parent_path() / "Resources";
}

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
    if (!Loaded()) Loaded() = Load();
    return *Loaded();
}

void Url::SetInstance(const Url& url) {
    Loaded() = url;
}

Url Url::FromText(std::string_view text) {
    return eng::JsonRecord::Parse<Url>(text);
}

Url Url::Load() {
    auto path = ResourceFolder() / "Url.json";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        eng::Log::Error("Url : 設定ファイルがありません : " + path.string());
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return FromText(text.str());
    } catch (const eng::JsonRecord::Error& error) {
        eng::Log::Error("Url : 設定ファイルを読めません : " + path.string() + " : " + error.what());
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
