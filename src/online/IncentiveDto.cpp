/*
 * Decides whether a prompt's comma-separated language list admits the device. List and device name
 * are normalized alike, then the first item containing the device name settles it. When no item
 * does, the list admits the device if all its non-empty items are exclusions.
 */
#include "online/IncentiveDto.h"

#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin {

namespace {

// Lower case (ASCII letters) with plain and ideographic spaces removed.
std::string Normalized(const std::string& text) {
    static const std::string ideographicSpace = "\xE3\x80\x80";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, ideographicSpace.size(), ideographicSpace) == 0) {
            // The loop's own ++i adds the last step past the three-byte space.
            i += ideographicSpace.size() - 1;
            continue;
        }
        const char c = text[i];
        if (c == ' ') continue;
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    size_t begin = 0;
    while (true) {
        const size_t at = text.find(separator, begin);
        items.push_back(text.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
        if (at == std::string::npos) return items;
        begin = at + 1;
    }
}

}  // namespace

bool IncentiveDto::JudgeLanguage() const {
    return JudgeLanguage(eng::Services().device->SystemLanguage());
}

bool IncentiveDto::JudgeLanguage(const std::string& deviceLanguage) const {
    if (language.empty()) return true;
    const std::string device = Normalized(deviceLanguage);
    bool allExcluding = true;
    for (const std::string& item : Split(Normalized(language), ',')) {
        if (item.empty()) continue;
        const bool excluding = item.front() == '!';
        // The search looks anywhere in the item, so a leading "!" does not hinder it: on Japanese,
        // "!japanese" gives false and "english,japanese" true. An empty device name would be found
        // in every item, hence the test.
        if (!device.empty() && item.find(device) != std::string::npos) return !excluding;
        allExcluding = allExcluding && excluding;
    }
    // On English, "!japanese" admits, while "japanese" and "!japanese,korean" do not.
    return allExcluding;
}

}  // namespace Orrin
