/*
 * Converts a stage list to separate texts and back: Split() drops the layout in one pass over the
 * characters, and Join() puts it back through FormatEntry().
 */
#include "board/StageListText.h"

std::vector<std::string> StageListText::Split(std::string_view text) {
    // Starting with one entry keeps back() valid from the first character. Empty text therefore
    // gives one empty entry, and "a,b," gives three.
    std::vector<std::string> entries(1);
    for (char c : text) {
        if (c == '"' || c == '+' || c == '\r' || c == '\n') continue;
        if (c == ',') {
            entries.emplace_back();
            continue;
        }
        entries.back() += c;
    }
    return entries;
}

std::string StageListText::FormatEntry(std::string_view stageText) {
    // Cut after the design number's "_", after every row ("." or "#") and after the layers' "_".
    std::vector<std::string_view> pieces;
    size_t numberEnd = stageText.find('_');
    if (numberEnd == std::string_view::npos) {
        pieces.push_back(stageText);
    } else {
        pieces.push_back(stageText.substr(0, numberEnd + 1));
        size_t start = numberEnd + 1;
        size_t layersEnd = stageText.find('_', start);
        size_t stop = layersEnd == std::string_view::npos ? stageText.size() : layersEnd + 1;
        for (size_t i = start; i < stop; ++i) {
            char c = stageText[i];
            // The last test closes the final piece even when no row mark ends it: "7_AB.CD#_9" is
            // cut into "7_", "AB.", "CD#", "_" and "9".
            if (c == '.' || c == '#' || i + 1 == stop) {
                pieces.push_back(stageText.substr(start, i + 1 - start));
                start = i + 1;
            }
        }
        if (stop < stageText.size()) pieces.push_back(stageText.substr(stop));
    }
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        text += '"';
        text += pieces[i];
        text += '"';
        if (i + 1 < pieces.size()) text += "+\n";
    }
    return text;
}

std::string StageListText::Join(const std::vector<std::string>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        text += FormatEntry(entries[i]);
        // No comma after the last entry, or Split() would add an empty one.
        text += i + 1 < entries.size() ? ",\n\n" : "\n";
    }
    return text;
}
