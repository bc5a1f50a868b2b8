/*
 * Spreads the tile indices over four 64-bit words, so comparing or intersecting whole sets takes a
 * few word operations instead of a loop over tiles.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A set of up to 256 tiles, one bit per tile index, small enough to copy by value.
struct TileMask {
    static constexpr int Capacity = 256;
    std::array<uint64_t, 4> words{};

    // The index must be within 0 to 255. Tile 70 goes to word 1 (70 >> 6), bit 6 (70 & 63).
    void Set(int tile) { words[static_cast<size_t>(tile) >> 6] |= Bit(tile); }
    void Reset(int tile) { words[static_cast<size_t>(tile) >> 6] &= ~Bit(tile); }
    bool Test(int tile) const { return (words[static_cast<size_t>(tile) >> 6] & Bit(tile)) != 0; }
    bool Empty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
    bool Intersects(const TileMask& other) const {
        return ((words[0] & other.words[0]) | (words[1] & other.words[1]) | (words[2] & other.words[2]) |
                (words[3] & other.words[3])) != 0;
    }
    bool operator==(const TileMask& other) const { return words == other.words; }

  private:
    // The 1 is 64 bits wide because the shift can reach 63.
    static uint64_t Bit(int tile) { return uint64_t{1} << (static_cast<unsigned>(tile) & 63u); }
};
