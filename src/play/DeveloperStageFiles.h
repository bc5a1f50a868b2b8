#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The editor's stage files in the developer's data folder: the stage table, the layer templates and
// the batch test's record, all under Resources/Stage/.
class DeveloperStageFiles {
  public:
    // One line for the developer console.
    struct Message {
        std::string text;
        bool error = false;
    };

    explicit DeveloperStageFiles(std::filesystem::path dataFolder);

    std::filesystem::path StagePath() const;
    std::filesystem::path PresetPath() const;
    std::filesystem::path RelevancePath() const;

    // Replaces the stage table and the templates by the files' entries; a file that is missing or
    // empty leaves its table as it was. Returns the console lines, one per file.
    std::vector<Message> ReadAll() const;
    // The first entry of the stage file that does not parse, as "<file> <line>行目: <reason>";
    // nothing when every entry parses or there is no file.
    std::optional<std::string> StageFileError() const;
    // The same check over a stage list text.
    static std::optional<std::string> FirstBadEntry(const std::string& text);

  private:
    std::filesystem::path folder;
};
