/*
 * Keeps typed settings in a map and moves them to and from a JSON file. Open() fills the map
 * through Parse(), the getters and setters then work on memory alone, and Flush() writes what
 * Serialize() returns. The dirty_ flag links the two halves: changes raise it, and Flush() writes
 * nothing while it is down.
 */
#include "engine/platform/WebPrefs.h"

#include <emscripten.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// clang-format off
EM_JS(void, bw_prefs_sync, (), {
    if (Module.bwPersist) Module.bwPersist();
});
// clang-format on

}  // namespace

namespace eng {

std::shared_ptr<WebPrefs> WebPrefs::Open(std::string file, bool persistent) {
    std::shared_ptr<WebPrefs> prefs(new WebPrefs(std::move(file), persistent));
    std::ifstream in(prefs->file_, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        // Parse() has emptied the map by the time it fails, and dirty_ stays false, so the
        // unreadable file is left as it is until a later change is flushed.
        if (!prefs->Parse(text.str())) Log::Warning("The saved progress could not be read; starting afresh");
    }
    return prefs;
}

// Gives null both for a missing key and for a value of another type, so GetInt() on a key stored
// by SetFloat() returns the default although HasKey() says true.
template <typename T>
const T* WebPrefs::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int32_t WebPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const int32_t* value = Find<int32_t>(key);
    return value ? *value : defaultValue;
}

void WebPrefs::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

float WebPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void WebPrefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

std::string WebPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void WebPrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool WebPrefs::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void WebPrefs::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void WebPrefs::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool WebPrefs::Flush() {
    if (!dirty_) return true;
    if (!persistent_) return true;
    const std::string temporary = file_ + ".new";
    {
        // The inner scope closes the stream before the rename, so the temporary file is complete
        // when it takes the store's name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Serialize();
        if (!out.flush()) {
            Log::Error("The progress could not be written to the browser's storage");
            return false;
        }
    }
    // The whole file or the old one: a page closed halfway leaves no half-written store.
    if (std::rename(temporary.c_str(), file_.c_str()) != 0) {
        Log::Error("The progress could not be written to the browser's storage");
        return false;
    }
    // Cleared only after the rename, so a failed write is tried again by the next Flush(). The
    // page's sync comes last, when the new file is in place.
    dirty_ = false;
    bw_prefs_sync();
    return true;
}

std::string WebPrefs::Serialize() const {
    nlohmann::json out = nlohmann::json::object();
    // The one-letter tag keeps the type across a reload: an int 5 is written as {"i":5} and a
    // float 5 as {"f":5.0}.
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out[key] = {{"i", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            out[key] = {{"f", *f}};
        } else {
            out[key] = {{"s", std::get<std::string>(value)}};
        }
    }
    // Bytes that are not valid UTF-8 become the replacement character; the library's default
    // handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WebPrefs::Parse(const std::string& text) {
    values_.clear();
    // With exceptions off, bad or empty text yields a discarded value, which is not an object.
    nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_object()) return false;
    for (const auto& [key, entry] : in.items()) {
        // Entries of another shape are skipped singly, so the rest still load.
        if (!entry.is_object() || entry.size() != 1) continue;
        if (entry.contains("i") && entry["i"].is_number_integer()) {
            values_.insert_or_assign(key, entry["i"].get<int32_t>());
        } else if (entry.contains("f") && entry["f"].is_number()) {
            values_.insert_or_assign(key, entry["f"].get<float>());
        } else if (entry.contains("s") && entry["s"].is_string()) {
            values_.insert_or_assign(key, entry["s"].get<std::string>());
        }
    }
    return true;
}

}  // namespace eng
