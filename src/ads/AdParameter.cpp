/*
 * Decides whether an ad entry suits the device's language and keeps the answer, so a later change
 * of device language goes unnoticed by that entry.
 */
#include "ads/AdParameter.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Ad {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool AdParameter::JudgeLanguage() {
    if (_judgeLanguage) return *_judgeLanguage;
    _judgeLanguage = false;
    if (language.empty()) {
        _judgeLanguage = true;
        return true;
    }
    const std::string system = Lower(eng::Services().device->SystemLanguage());
    std::size_t start = 0;
    // Walks the comma-separated pieces. For "english,japanese" (16 characters) the first comma is
    // at 7, so the next piece starts at 8; the last piece ends at 16, which sets start to 17 and
    // ends the loop.
    while (start <= language.size()) {
        std::size_t comma = language.find(',', start);
        if (comma == std::string::npos) comma = language.size();
        const std::string piece = language.substr(start, comma - start);
        start = comma + 1;
        if (piece.empty() || piece.find('!') != std::string::npos) continue;
        if (Lower(piece).find(system) != std::string::npos) {
            _judgeLanguage = true;
            break;
        }
    }
    return *_judgeLanguage;
}

}  // namespace Orrin::Ad
