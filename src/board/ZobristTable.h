#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/TileMask.h"

// One fixed random 64-bit key per tile index; a set of tiles hashes to the XOR of its keys, so taking
// a tile off updates the hash with one XOR.
class ZobristTable {
  public:
    ZobristTable();

    uint64_t Key(int tile) const { return keys[static_cast<size_t>(tile)]; }
    uint64_t Hash(const TileMask& tiles) const;

  private:
    std::array<uint64_t, TileMask::Capacity> keys{};
};
