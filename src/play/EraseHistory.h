#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/BoardModel.h"

// The pairs the player erased since the board was last dealt, each with what its erase did to the
// clock, so the last pair can be taken back for a short while after its erase and the board can be
// rewound to the last position known to be winnable. A position's depth is the number of pairs erased
// to reach it; the deal is depth 0. Knowing one position winnable makes every earlier one winnable;
// knowing one lost makes every later one lost.
class EraseHistory {
  public:
    // Seconds of play after an erase during which its pair may be taken back.
    static constexpr float UndoWindow = 10.0f;

    struct Entry {
        TilePair pair{-1, -1};
        // Seconds the erase took from the clock (a time pair's penalty), given back with the pair.
        float penalty = 0.0f;
    };

    // A new deal (the stage's, a shuffle's): nothing to take back, nothing known of the position.
    void Clear();
    // A pair erased by the player: the new position, whose pair may be taken back for UndoWindow.
    void Record(const Entry& entry);
    // Play went on for these seconds: the undo's window runs down.
    void Tick(float playSeconds);
    // Nothing may be taken back any more (the board changed under the history).
    void CloseUndo();

    bool UndoOffered() const { return undoLeft > 0.0f && !entries.empty(); }
    float UndoSecondsLeft() const { return UndoOffered() ? undoLeft : 0.0f; }
    // The last pair, taken off the history; the undo is not offered again until the next erase.
    std::optional<Entry> TakeUndo();

    size_t Depth() const { return entries.size(); }
    const std::vector<Entry>& Entries() const { return entries; }
    // What the solver found for the position at this depth.
    void MarkWinnable(size_t depth);
    void MarkLost(size_t depth);
    // The deepest position known winnable, if any is known.
    std::optional<size_t> LastWinnable() const { return lastWinnable; }
    // Whether the current position is known lost.
    bool CurrentLost() const { return lostFrom && *lostFrom <= entries.size(); }
    bool CurrentWinnable() const { return lastWinnable && *lastWinnable >= entries.size(); }
    // The pairs after the last winnable position, newest first, taken off the history; empty when no
    // position is known winnable or the current one is. The undo closes with it.
    std::vector<Entry> RewindToLastWinnable();

  private:
    std::vector<Entry> entries;
    float undoLeft = 0.0f;
    std::optional<size_t> lastWinnable;
    std::optional<size_t> lostFrom;

    void Shortened();
};
