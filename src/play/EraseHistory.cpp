/*
 * Keeps the erased pairs as a stack, with a countdown for taking back the newest and two depths
 * that bound what is known of the positions. Record pushes a pair and restarts the countdown.
 * TakeUndo and RewindToLastWinnable pop pairs and then call Shortened, which fits both depths to
 * the new length.
 */
#include "play/EraseHistory.h"

#include <algorithm>

void EraseHistory::Clear() {
    entries.clear();
    undoLeft = 0.0f;
    lastWinnable.reset();
    lostFrom.reset();
}

void EraseHistory::Record(const Entry& entry) {
    entries.push_back(entry);
    undoLeft = UndoWindow;
}

void EraseHistory::Tick(float playSeconds) {
    if (playSeconds > 0.0f) undoLeft = std::max(0.0f, undoLeft - playSeconds);
}

void EraseHistory::CloseUndo() {
    undoLeft = 0.0f;
}

std::optional<EraseHistory::Entry> EraseHistory::TakeUndo() {
    if (!UndoOffered()) return std::nullopt;
    Entry last = entries.back();
    entries.pop_back();
    undoLeft = 0.0f;
    Shortened();
    return last;
}

void EraseHistory::MarkWinnable(size_t depth) {
    // A finding for a position that has been taken back since is dropped.
    if (depth > entries.size()) return;
    if (!lastWinnable || *lastWinnable < depth) lastWinnable = depth;
}

void EraseHistory::MarkLost(size_t depth) {
    if (depth > entries.size()) return;
    if (!lostFrom || *lostFrom > depth) lostFrom = depth;
}

std::vector<EraseHistory::Entry> EraseHistory::RewindToLastWinnable() {
    std::vector<Entry> undone;
    if (!lastWinnable || *lastWinnable >= entries.size()) return undone;
    while (entries.size() > *lastWinnable) {
        undone.push_back(entries.back());
        entries.pop_back();
    }
    undoLeft = 0.0f;
    Shortened();
    return undone;
}

void EraseHistory::Shortened() {
    // Positions deeper than the history no longer exist; what was known of them goes with them.
    if (lastWinnable && *lastWinnable > entries.size()) lastWinnable = entries.size();
    // Unlike a winnable depth, which still holds for the shorter history, a lost one says nothing
    // about earlier positions. After an undo from 3 pairs to 2, winnable 3 becomes 2 and lost 3 is
    // forgotten.
    if (lostFrom && *lostFrom > entries.size()) lostFrom.reset();
}
