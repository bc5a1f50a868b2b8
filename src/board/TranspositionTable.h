#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/TileMask.h"

// The positions a search has proven lost, keyed by their Zobrist hash and checked against the full
// tile set, so a hash collision can never make a winnable position look lost. Open addressing; it
// grows up to a fixed size and then stops taking new positions (the search stays exact, only slower).
class TranspositionTable {
  public:
    static constexpr size_t InitialSlots = size_t{1} << 12;
    static constexpr size_t MaxSlots = size_t{1} << 19;

    TranspositionTable();

    // Forgets every position (in constant time).
    void Clear();
    bool Contains(uint64_t hash, const TileMask& tiles) const;
    void Insert(uint64_t hash, const TileMask& tiles);
    // Starts loading the slot a later Contains(hash, ...) reads first.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&slots[hash & (slots.size() - 1)]); }
    size_t Size() const { return used; }

  private:
    // Slots hold the hash and where the full tile set is kept, so a probe touches 16 bytes.
    struct Entry {
        uint64_t hash = 0;
        uint32_t generation = 0;
        uint32_t tilesIndex = 0;
    };
    std::vector<Entry> slots;
    std::vector<TileMask> tileSets;
    uint32_t generation = 1;
    size_t used = 0;

    void Grow();
    void Place(const Entry& entry);
};
