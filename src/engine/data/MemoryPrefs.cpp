/*
 * Keeps preferences in an ordered map from key to a value of one of three kinds. The typed getters
 * go through Find and fall back to the caller's default, while the setters replace whatever the
 * key held, its kind included.
 */
#include "engine/data/MemoryPrefs.h"

namespace eng {

// Gives nullptr both for a missing key and for a value of another kind. The pointer refers into
// the map, so it must be used before the entry is changed or erased.
template <typename T>
const T* MemoryPrefs::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int32_t MemoryPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const int32_t* value = Find<int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPrefs::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

float MemoryPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPrefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

// True for a value of any kind, so a typed getter may still return its default.
bool MemoryPrefs::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void MemoryPrefs::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

void MemoryPrefs::DeleteAll() {
    values_.clear();
}

}  // namespace eng
