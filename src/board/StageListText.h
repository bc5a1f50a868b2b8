#pragma once

#include <string>
#include <string_view>
#include <vector>

// The stage list format of the stage files and text resources: entries separated by ",", written as
// quoted pieces joined with "+" over several lines; quotes, "+" and line breaks carry no meaning.
class StageListText {
  public:
    // Removes every double quote, "+", carriage return and line feed, then splits on ",". Empty
    // entries stay in the list.
    static std::vector<std::string> Split(std::string_view text);

    // Writes the entries in the multi-line quoted form: the design number, each row and the time
    // fields are pieces of their own. Split() gives the entries back.
    static std::string Join(const std::vector<std::string>& entries);
    static std::string FormatEntry(std::string_view stageText);
};
