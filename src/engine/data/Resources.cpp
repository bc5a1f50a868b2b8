/*
 * Turns resource names into files under one root folder and reads them whole. The public loaders
 * check the name first, then Locate joins root, name and extension, and ReadFile fetches the
 * bytes. The root is worked out anew for each lookup, so a SetRoot call takes effect from the next
 * one. The override path is the only changeable state shared between threads here, and a mutex
 * guards it.
 */
#include "engine/data/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::mutex g_rootMutex;
std::filesystem::path g_rootOverride;

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // On Linux this link points at the running program; if it cannot be read, the empty path tells
    // Root to skip this place.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path Resources::Root() {
    {
        // The lock covers only the copy of the override; the environment and the disk are
        // consulted after it is released.
        std::lock_guard lock(g_rootMutex);
        if (!g_rootOverride.empty()) return g_rootOverride;
    }
    const char* fromEnvironment = std::getenv("BW_RESOURCES");
    // A variable set to nothing counts as unset. Any other value is returned without checking that
    // the folder exists.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') return fromEnvironment;
    const std::filesystem::path besideExecutable = ExecutableFolder() / "Resources";
    // Without the first test, an unknown executable folder would leave the relative path
    // "Resources", which could match a folder in the working directory.
    if (IsFolder(ExecutableFolder()) && IsFolder(besideExecutable)) return besideExecutable;
    return std::filesystem::path("assets") / "Resources";
}

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_rootMutex);
    g_rootOverride = std::move(root);
}

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> extensions = {".txt", ".json", ".tsv", ".csv"};
    return extensions;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    for (const std::string& extension : TextExtensions()) {
        // The first existing file decides: with both .json and .tsv present, .json is read, and if
        // that read fails the .tsv is not tried.
        if (auto path = Locate(name, extension)) return ReadFile(*path);
    }
    ReportMissing(name);
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name, std::string_view extension) {
    const auto path = FindPath(name, extension);
    if (!path) return std::nullopt;
    auto text = ReadFile(*path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::filesystem::path> Resources::FindPath(std::string_view name, std::string_view extension) {
    if (!IsSafeName(name)) return std::nullopt;
    // IsSafeName sees only the name, while Locate appends the extension as it stands, so
    // separators and NUL are refused here.
    if (extension.find_first_of("/\\") != std::string_view::npos ||
        extension.find('\0') != std::string_view::npos) {
        Log::Error("Resource extension rejected: \"" + std::string(extension) + "\"");
        return std::nullopt;
    }
    auto path = Locate(name, extension);
    if (!path)
        ReportMissing(std::string(name) + (extension.empty() || extension[0] == '.' ? "" : ".") +
                      std::string(extension));
    return path;
}

bool Resources::IsSafeName(std::string_view name) {
    // A leading slash is refused because joining an absolute path to the root would discard the
    // root.
    bool safe = !name.empty() && name.front() != '/' && name.find('\0') == std::string_view::npos;
    for (const auto& part : std::filesystem::path(name)) {
        // Whole path parts are compared, so "a..b" passes while "a/../b" is refused even though it
        // would stay inside the folder.
        if (part == "..") safe = false;
    }
    if (!safe)
        Log::Error("Resource name rejected (empty, absolute or leaving the resources folder): \"" +
                   std::string(name) + "\"");
    return safe;
}

// Logs nothing when the file is absent, so LoadText can try one extension after another and report
// once. Both "json" and ".json" turn "Ad/AdManager" into "Ad/AdManager.json"; an empty extension
// adds nothing.
std::optional<std::filesystem::path> Resources::Locate(std::string_view name, std::string_view extension) {
    std::string fileName(name);
    if (!extension.empty() && extension.front() != '.') fileName += '.';
    fileName += extension;
    const std::filesystem::path path = Root() / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    if (file) contents << file.rdbuf();
    // The test looks at the file and not at contents, because inserting an empty buffer marks
    // contents as failed; an empty file therefore gives an empty string.
    if (!file || file.bad()) {
        Log::Error("Resource could not be read: " + path.string());
        return std::nullopt;
    }
    return std::move(contents).str();
}

void Resources::ReportMissing(std::string_view name) {
    Log::Error("Resource not found: " + std::string(name) + " (searched " + Root().string() + ")");
}

}  // namespace eng
