#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Values the game publishes by name for scripts, tests and the end-of-run summary ("game.result",
// "game.thinkCount"). A publisher registers a getter and removes it when it goes away.
class NamedValues {
  public:
    using Getter = std::function<std::string()>;

    // Returns a handle for Remove. A later registration under the same name replaces the earlier one.
    static int Register(std::string name, Getter getter, bool inSummary = false);
    static void Remove(int handle);
    static std::optional<std::string> Get(std::string_view name);
    static std::vector<std::string> Names();
    // The current values of the registrations marked for the summary.
    static std::map<std::string, std::string> Summary();
    static void Clear();
};

// A component-friendly registration that removes itself when destroyed.
class NamedValueScope {
  public:
    NamedValueScope() = default;
    NamedValueScope(std::string name, NamedValues::Getter getter, bool inSummary = false)
        : handle_(NamedValues::Register(std::move(name), std::move(getter), inSummary)) {}
    NamedValueScope(NamedValueScope&& other) noexcept : handle_(other.handle_) { other.handle_ = 0; }
    NamedValueScope& operator=(NamedValueScope&& other) noexcept;
    NamedValueScope(const NamedValueScope&) = delete;
    NamedValueScope& operator=(const NamedValueScope&) = delete;
    ~NamedValueScope();

  private:
    int handle_ = 0;
};

}  // namespace eng
