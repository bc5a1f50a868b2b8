/*
 * A hash set with linear probing in which a slot is filled when its stamp equals the current
 * generation, so Clear() empties the table by moving the generation on. The slot count stays a
 * power of two, which lets a mask replace the modulo.
 */
#include "board/TranspositionTable.h"

TranspositionTable::TranspositionTable() : slots(InitialSlots) {}

void TranspositionTable::Clear() {
    used = 0;
    tileSets.clear();
    if (++generation == 0) {
        // The counter wrapped: old stamps could look current again.
        slots.assign(slots.size(), Entry{});
        generation = 1;
    }
}

bool TranspositionTable::Contains(uint64_t hash, const TileMask& tiles) const {
    const size_t mask = slots.size() - 1;
    // Ends at a free slot, which exists because Insert() fills at most half of them.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry& entry = slots[i];
        if (entry.generation != generation) return false;
        if (entry.hash == hash && tileSets[entry.tilesIndex] == tiles) return true;
    }
}

void TranspositionTable::Place(const Entry& entry) {
    const size_t mask = slots.size() - 1;
    size_t i = entry.hash & mask;
    while (slots[i].generation == generation) i = (i + 1) & mask;
    slots[i] = entry;
    slots[i].generation = generation;
}

void TranspositionTable::Grow() {
    std::vector<Entry> old;
    old.swap(slots);
    slots.assign(old.size() * 2, Entry{});
    for (const Entry& entry : old) {
        // Entries from before the last Clear() are dropped; the others keep their tilesIndex, as
        // tileSets is untouched.
        if (entry.generation == generation) Place(entry);
    }
}

void TranspositionTable::Insert(uint64_t hash, const TileMask& tiles) {
    // With 4096 slots, the 2049th entry doubles the table first.
    if ((used + 1) * 2 > slots.size()) {
        if (slots.size() >= MaxSlots) return;
        Grow();
    }
    tileSets.push_back(tiles);
    Place(Entry{hash, generation, static_cast<uint32_t>(tileSets.size() - 1)});
    ++used;
}
