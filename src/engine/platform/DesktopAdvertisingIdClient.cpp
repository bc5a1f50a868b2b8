/*
 * Returns the identifier stored under IdKey, or makes, stores and flushes a new one when the
 * stored text is empty.
 */
#include "engine/platform/DesktopAdvertisingIdClient.h"

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/data/Prefs.h"

namespace eng {

namespace {

// A version-4 style identifier: 32 hexadecimal digits in groups of 8-4-4-4-12.
std::string NewIdentifier() {
    std::string text;
    for (int group : {8, 4, 4, 4, 12}) {
        // The first group gets no dash, so the result has 32 digits and 4 dashes, 36 characters.
        if (!text.empty()) text += '-';
        for (int i = 0; i < group; ++i) text += "0123456789abcdef"[Random::Shared().Range(0, 16)];
    }
    return text;
}

}  // namespace

std::string DesktopAdvertisingIdClient::GetId() {
    Prefs& prefs = Prefs::Current();
    std::string id = prefs.GetString(IdKey);
    if (id.empty()) {
        id = NewIdentifier();
        prefs.SetString(IdKey, id);
        prefs.Flush();
    }
    return id;
}

}  // namespace eng
