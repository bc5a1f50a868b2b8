#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's built-in data files, found by a name relative to the resources folder and without extension
// ("Stage/StageData", "Localization", "Ad/AdManager"). A missing or unsafe name logs an error and gives an
// empty optional; nothing here throws.
class Resources {
  public:
    // The folder searched: the one set by SetRoot, else $BW_RESOURCES, else "Resources" beside the running
    // executable, else ./assets/Resources.
    static std::filesystem::path Root();
    // An empty path goes back to the search above.
    static void SetRoot(std::filesystem::path root);

    // The text of the first of <name>.txt, .json, .tsv, .csv that exists.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> Load(std::string_view name) { return LoadText(name); }
    // The bytes of <name>.<extension>; the extension may be given with or without its dot.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name, std::string_view extension);
    // The full path of <name>.<extension> when that file exists.
    static std::optional<std::filesystem::path> FindPath(std::string_view name, std::string_view extension);

    // The extensions LoadText tries, in order.
    static const std::vector<std::string>& TextExtensions();

  private:
    static bool IsSafeName(std::string_view name);
    static std::optional<std::filesystem::path> Locate(std::string_view name, std::string_view extension);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    static void ReportMissing(std::string_view name);
};

}  // namespace eng
