#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/data/Prefs.h"

namespace eng {

// The preference store of the browser build: values held in memory and written on Flush() as one JSON file
// of the page's persistent folder, which the page mirrors into IndexedDB. When the page could not open
// IndexedDB the same store runs in memory only (persistent() is false) and the page shows a warning.
class WebPrefs : public Prefs {
  public:
    // Reads the file when it is there; a broken file starts an empty store.
    static std::shared_ptr<WebPrefs> Open(std::string file, bool persistent);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

    bool persistent() const { return persistent_; }
    // The JSON text the store writes, and the reading of one ("" or garbage gives an empty store).
    std::string Serialize() const;
    bool Parse(const std::string& text);

  private:
    WebPrefs(std::string file, bool persistent) : file_(std::move(file)), persistent_(persistent) {}
    template <typename T>
    const T* Find(std::string_view key) const;

    using Value = std::variant<int32_t, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    std::string file_;
    bool persistent_ = false;
    bool dirty_ = false;
};

}  // namespace eng
