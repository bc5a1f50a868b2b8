/*
 * Builds random identifiers as text from libsodium's generator.
 */
#include "server/IdGenerator.h"

#include <sodium.h>

#include <array>
#include <string_view>

namespace bwserver {

std::string IdGenerator::GenerateId() {
    std::array<unsigned char, 16> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    // Two digits per byte plus the closing zero that sodium_bin2hex writes.
    std::array<char, 33> hex;
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return std::string(hex.data(), 32);
}

std::string IdGenerator::PublicId() {
    static constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string id;
    // Each draw is 0 to 31, an index into the 32 characters.
    for (int i = 0; i < 10; ++i) id.push_back(Alphabet[randombytes_uniform(Alphabet.size())]);
    return id;
}

}  // namespace bwserver
