/*
 * Finds a picture's size by checking a PNG's opening bytes and taking two big-endian numbers from
 * its header chunk.
 */
#include "uikit/SpritePixelSize.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/data/Resources.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before the shift, so a high first byte cannot overflow int. The bytes 00 00
// 01 00 give 256.
uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

std::optional<glm::ivec2> SpritePixelSize::Of(const std::string& sprite) {
    if (sprite.empty()) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = eng::Resources::LoadBytes(sprite, "png");
    // Signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    if (!bytes || bytes->size() < 24) return std::nullopt;
    const uint8_t* data = bytes->data();
    // The 8-byte signature and 4-byte chunk length put the type at 12, the width at 16 and the
    // height at 20.
    if (std::memcmp(data, kSignature, sizeof kSignature) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return std::nullopt;
    uint32_t width = BigEndian32(data + 16);
    uint32_t height = BigEndian32(data + 20);
    // The upper limit keeps the casts to int in range.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
    return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}
