#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "board/BlockerGraph.h"
#include "board/BoardModel.h"
#include "board/FreeTracker.h"
#include "board/SolverResult.h"
#include "board/TileMask.h"
#include "board/TranspositionTable.h"
#include "board/ZobristTable.h"

// Decides exactly whether the tiles on the board (every face known) can still all be cleared. A few
// greedy simulated plays come first and settle most winnable boards at once; then a depth-first
// search over the free pairs. The search remembers lost positions in a transposition table, takes a
// face whose remaining tiles are all free in one step (no other order does better), treats free tiles
// that block nothing as one (keeping either is the same) and never pairs two of them early, and cuts
// a branch as soon as a lock shows: an odd face, a tile that can never be freed, or tiles that must
// each go before the other (a pair stacked on itself, two pairs crossed over each other, two pairs
// crossed along a row). When the node or time cap is reached the answer is Capped, never a guess.
class WinnabilitySolver {
  public:
    struct Limits {
        int64_t maxNodes = 2'000'000;
        // 0: no time cap.
        double maxMilliseconds = 0;
        // Greedy simulated plays tried before the search; a play that clears is the proof line.
        int greedyAttempts = 32;
        // Before the search, try to prove the board lost on the faces a greedy play got stuck on.
        bool faceSubsets = true;
    };
    static constexpr int MaxSubsetChecks = 4;
    // Short search runs before the last, from this many nodes up, doubling.
    static constexpr int RestartRuns = 6;
    static constexpr int64_t RestartNodes = 2'000;
    static constexpr int64_t SubsetNodeCap = 20'000;

    WinnabilitySolver() = default;
    explicit WinnabilitySolver(Limits limits) : limits(limits) {}

    // The board is only read; its free flags and cells stay as they are.
    SolverResult Solve(const BoardModel& board);

  private:
    struct Move {
        int a;
        int b;
        int score;
    };

    Limits limits;
    ZobristTable zobrist;
    TranspositionTable lost;
    const BlockerGraph* graph = nullptr;

    TileMask present;
    FreeTracker freeTiles;
    uint64_t hash = 0;
    std::vector<int> faceLeft;
    std::vector<std::vector<int>> faceTiles;
    std::vector<std::pair<int, int>> path;
    std::vector<Move> moveStack;
    std::vector<int> freeScratch;
    // Per failed greedy play: the faces left on the board (bit per face).
    std::vector<uint64_t> stuckFaces;

    int64_t nodes = 0;
    int run = 0;
    int64_t runEnd = 0;
    bool runOver = false;
    bool capped = false;
    const char* capReason = "";
    std::chrono::steady_clock::time_point deadline;

    void Reset(const BlockerGraph& g);
    void Decide(const BoardModel& board, SolverResult& result);
    bool GreedyClears(const BoardModel& board, std::vector<TilePair>& line);
    bool LostOnFewerFaces(const BoardModel& board);
    const char* RootLock() const;
    bool SearchWithRestarts();
    bool Search();
    bool ReachedCap();
    // Appends to moveStack the free pairs, or just the pairs of a face whose remaining tiles are all
    // free (then returns true: those pairs are taken together).
    bool CollectMoves();
    int Score(int a, int b) const;
    bool BlocksNothing(int tile) const;
    void Take(int a, int b);
    void PutBack(int a, int b);
    int PartnerOf(int tile) const;
    // Adds to `into` the present tiles that must be gone before `tile` can be taken; false when the
    // tile can never be taken.
    bool MustGoBefore(int tile, TileMask& into) const;
    // Whether the tiles in `start` must, through the chain of what must go first, go before
    // themselves. A face down to two tiles counts as one: both go at once.
    bool MustPrecedeItself(const TileMask& start) const;
    bool FaceLocked(int face) const;
};
