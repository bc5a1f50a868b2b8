#include "board/ZobristTable.h"

namespace {
// SplitMix64: a fixed seed gives the same keys on every run and platform.
uint64_t NextKey(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

ZobristTable::ZobristTable() {
    uint64_t state = 0x2545f4914f6cdd1dULL;
    for (uint64_t& key : keys) key = NextKey(state);
}

uint64_t ZobristTable::Hash(const TileMask& tiles) const {
    uint64_t hash = 0;
    for (int t = 0; t < TileMask::Capacity; ++t) {
        if (tiles.Test(t)) hash ^= keys[static_cast<size_t>(t)];
    }
    return hash;
}
