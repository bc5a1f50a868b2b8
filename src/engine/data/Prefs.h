#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The key-value preference store the game keeps its progress and settings in: 32-bit integers, floats and
// strings under text keys, with an explicit Flush(). Reading a key stored as another kind gives the default.
class Prefs {
  public:
    virtual ~Prefs() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.f) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable; returns false (and logs) when that failed.
    virtual bool Flush() = 0;
    // Set when the store found its file broken at opening: how many values it restored from it.
    virtual std::optional<int> RestoredFromBrokenFile() const { return std::nullopt; }

    // The store game code reads and writes. Until SetCurrent is called it is an in-memory store, so nothing
    // touches the disk unless the app asks for a file.
    static Prefs& Current();
    static std::shared_ptr<Prefs> CurrentShared();
    // nullptr puts a fresh in-memory store in place.
    static void SetCurrent(std::shared_ptr<Prefs> prefs);
};

}  // namespace eng
