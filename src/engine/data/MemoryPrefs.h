/*
 * Declares a preference store that lives in a map and is lost with the object. Reads and writes
 * meet in that one map, where each key holds a single value of a single kind.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/data/Prefs.h"

namespace eng {

// A preference store held in memory only: the default store, and the one tests use.
class MemoryPrefs : public Prefs {
  public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // There is nothing to write out, so this succeeds without making anything durable.
    bool Flush() override { return true; }

  private:
    using Value = std::variant<int32_t, float, std::string>;
    template <typename T>
    const T* Find(std::string_view key) const;

    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
