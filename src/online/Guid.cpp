/*
 * Builds a GUID text from 16 random bytes, with the version and variant bits written over them.
 */
#include "online/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace Orrin {

std::string Guid::NewText() {
    static std::random_device device;
    static std::mt19937_64 generator(static_cast<std::uint64_t>(device()) << 32 | device());
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    // Byte 6 takes version 4 in its high half, so 0xAB becomes 0x4B; byte 8 takes the variant
    // bits, so 0xFF becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Gives digit groups of 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace Orrin
