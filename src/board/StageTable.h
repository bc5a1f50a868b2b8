#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/MstStage.h"

// A table of stage texts read from a text resource in the stage list format the first time it is
// used; the resource loader can be swapped (tests, the editor's files).
class StageTable {
  public:
    // Returns the resource's whole text, or the empty text when it cannot be read.
    using Loader = std::function<std::string(const std::string& resourceName)>;

    explicit StageTable(std::string resourceName);

    // The entries, read from the resource on first use.
    std::vector<std::string>& Entries();
    void Replace(std::vector<std::string> entries);
    // Forgets the entries so the next use reads the resource again.
    void Unload();
    const std::string& ResourceName() const { return resourceName; }
    // Every entry that parses, in order; each one that does not is logged with `what` ("ステージ").
    std::vector<MstStage> ParseAll(std::string_view what);

    static void SetLoader(Loader loader);
    // The default loader: the game's resources by name ("Stage/StageData").
    static std::string LoadFromResources(const std::string& resourceName);

  private:
    std::string resourceName;
    std::vector<std::string> entries;
    bool loaded = false;

    static Loader& CurrentLoader();
};
