#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardModel.h"

// What the winnability solver found for one position: a full clear is possible (with one winning
// order of pairs), impossible, or not decided because the search reached its node or time cap.
struct SolverResult {
    enum class Verdict { Winnable, Unwinnable, Capped };

    Verdict verdict = Verdict::Capped;
    // When winnable: one winning order, each pair as two tile indices of the board model, first pair
    // first. Empty for a board that is already clear.
    std::vector<TilePair> proofLine;
    // Positions the search expanded (with those of the looks at fewer faces).
    int64_t nodes = 0;
    // Why the answer is what it is when no search was needed or the search stopped early: "odd face",
    // "stuck tile", "lock", "node cap", "time cap", "too many tiles", "no face"; empty otherwise.
    std::string reason;

    bool IsWinnable() const { return verdict == Verdict::Winnable; }
    bool IsUnwinnable() const { return verdict == Verdict::Unwinnable; }
    bool IsCapped() const { return verdict == Verdict::Capped; }
};
