/*
 * Creates a random identifier on first use and reads it back from the preference store afterwards.
 */
#include "online/DeviceIdentifierCustom.h"

#include <cstdint>
#include <random>

#include "engine/data/Prefs.h"

namespace {

std::string RandomIdentifier() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = source();
        // Takes four bits at a time, lowest first, so each 32-bit word yields 8 digits.
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) text += kHex[bits & 0xF];
    }
    return text;
}

}  // namespace

std::string DeviceIdentifierCustom::DeviceIdentifier() {
    eng::Prefs& prefs = eng::Prefs::Current();
    if (prefs.GetString(SaveKey).empty()) {
        prefs.SetString(SaveKey, RandomIdentifier());
        prefs.Flush();
    }
    return prefs.GetString(SaveKey);
}
