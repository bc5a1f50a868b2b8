#include "board/WinnabilitySolver.h"

#include <algorithm>
#include <array>

#include "board/CompactBoard.h"

namespace {
constexpr int64_t ClockCheckInterval = 256;
}

void WinnabilitySolver::Reset(const BlockerGraph& g) {
    graph = &g;
    present = g.All();
    hash = zobrist.Hash(present);
    faceLeft.assign(HaiNameCount, 0);
    faceTiles.assign(HaiNameCount, {});
    for (int t = 0; t < g.Count(); ++t) {
        int face = g.Face(t);
        if (face == BlockerGraph::NoFace) continue;
        ++faceLeft[static_cast<size_t>(face)];
        faceTiles[static_cast<size_t>(face)].push_back(t);
    }
    freeTiles.Reset(g, present);
    path.clear();
    moveStack.clear();
    lost.Clear();
    nodes = 0;
    capped = false;
    capReason = "";
    if (limits.maxMilliseconds > 0) {
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double, std::milli>(limits.maxMilliseconds));
    }
}

SolverResult WinnabilitySolver::Solve(const BoardModel& board) {
    SolverResult result;
    BlockerGraph g(board);
    if (g.TooLarge()) {
        result.reason = "too many tiles";
        return result;
    }
    Reset(g);
    Decide(board, result);
    result.nodes = nodes;
    graph = nullptr;
    return result;
}

void WinnabilitySolver::Decide(const BoardModel& board, SolverResult& result) {
    if (const char* lock = RootLock()) {
        result.verdict = SolverResult::Verdict::Unwinnable;
        result.reason = lock;
        return;
    }
    if (GreedyClears(board, result.proofLine)) {
        result.verdict = SolverResult::Verdict::Winnable;
        return;
    }
    if (limits.faceSubsets && LostOnFewerFaces(board)) {
        result.verdict = SolverResult::Verdict::Unwinnable;
        result.reason = "lock";
        return;
    }
    bool won = SearchWithRestarts();
    if (won) {
        result.verdict = SolverResult::Verdict::Winnable;
        for (auto [a, b] : path) result.proofLine.emplace_back(graph->ModelTile(a), graph->ModelTile(b));
    } else if (capped) {
        result.reason = capReason;
    } else {
        result.verdict = SolverResult::Verdict::Unwinnable;
    }
}

bool WinnabilitySolver::GreedyClears(const BoardModel& board, std::vector<TilePair>& line) {
    stuckFaces.clear();
    if (limits.greedyAttempts <= 0 || !board.IsWellFormed() || present.Empty()) return false;
    CompactBoard compact(board);
    const std::vector<int> list = board.HaiNamePieceList();
    eng::Random shuffle(0x5eed);
    for (int attempt = 0; attempt < limits.greedyAttempts; ++attempt) {
        line.clear();
        if (compact.AutoClearCheck(board.Tiles(), list, shuffle, line)) return true;
        // The faces the play got stuck on.
        std::vector<bool> erased(static_cast<size_t>(board.TileCount()));
        for (auto [a, b] : line) erased[static_cast<size_t>(a)] = erased[static_cast<size_t>(b)] = true;
        uint64_t faces = 0;
        for (int tile : list) {
            if (!erased[static_cast<size_t>(tile)])
                faces |= uint64_t{1} << HaiValue(board.Tiles()[static_cast<size_t>(tile)].haiName);
        }
        if (std::find(stuckFaces.begin(), stuckFaces.end(), faces) == stuckFaces.end())
            stuckFaces.push_back(faces);
    }
    line.clear();
    return false;
}

bool WinnabilitySolver::LostOnFewerFaces(const BoardModel& board) {
    // Taking whole faces off the board only frees the rest: if the board is lost with only the faces
    // the greedy plays got stuck on, it is lost with all of them. A look that reaches its small cap
    // proves nothing and is left.
    uint64_t all = 0;
    for (int face = 0; face < HaiNameCount; ++face) {
        if (faceLeft[static_cast<size_t>(face)] > 0) all |= uint64_t{1} << face;
    }
    // The faces every play got stuck on first, then each play's own, fewest first.
    std::vector<uint64_t> candidates;
    uint64_t common = all;
    for (uint64_t faces : stuckFaces) common &= faces;
    candidates.push_back(common);
    std::vector<uint64_t> each = stuckFaces;
    std::sort(each.begin(), each.end(),
              [](uint64_t x, uint64_t y) { return __builtin_popcountll(x) < __builtin_popcountll(y); });
    candidates.insert(candidates.end(), each.begin(), each.end());
    int tried = 0;
    for (uint64_t faces : candidates) {
        if (faces == 0 || faces == all || tried++ >= MaxSubsetChecks) continue;
        BoardModel fewer = board;
        for (int t = 0; t < graph->Count(); ++t) {
            if (!(faces >> graph->Face(t) & 1)) fewer.Erase(graph->ModelTile(t), false, false);
        }
        // Within what is left of this solver's own time.
        double msLeft = 0;
        if (limits.maxMilliseconds > 0) {
            msLeft = std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now())
                         .count();
            if (msLeft <= 0) return false;
        }
        SolverResult answer = WinnabilitySolver(Limits{SubsetNodeCap, msLeft, 4, false}).Solve(fewer);
        nodes += answer.nodes;
        if (answer.IsUnwinnable()) return true;
    }
    return false;
}

const char* WinnabilitySolver::RootLock() const {
    for (int t = 0; t < graph->Count(); ++t) {
        if (graph->Face(t) == BlockerGraph::NoFace) return "no face";
    }
    for (int count : faceLeft) {
        if (count % 2 != 0) return "odd face";
    }
    for (int t = 0; t < graph->Count(); ++t) {
        if (graph->NeverFree(t)) return "stuck tile";
    }
    for (int t = 0; t < graph->Count(); ++t) {
        TileMask start;
        start.Set(t);
        int partner = PartnerOf(t);
        if (partner >= 0) start.Set(partner);
        if (MustPrecedeItself(start)) return "lock";
    }
    return nullptr;
}

int WinnabilitySolver::PartnerOf(int tile) const {
    auto face = static_cast<size_t>(graph->Face(tile));
    if (faceLeft[face] != 2) return -1;
    for (int other : faceTiles[face]) {
        if (other != tile && present.Test(other)) return other;
    }
    return -1;
}

bool WinnabilitySolver::MustGoBefore(int tile, TileMask& into) const {
    const TileMask& first = graph->MustGoFirst(tile);
    for (size_t w = 0; w < first.words.size(); ++w) into.words[w] |= first.words[w] & present.words[w];
    // When every other tile of the face lies along the tile's row on one side, the row cannot open
    // on that side before its partner goes (the partner would have to go first), so the tile leaves
    // by the far side.
    bool allRight = true, allLeft = true, any = false;
    for (int other : faceTiles[static_cast<size_t>(graph->Face(tile))]) {
        if (other == tile || !present.Test(other)) continue;
        any = true;
        allRight = allRight && graph->SideReaches(tile, other, true, present);
        allLeft = allLeft && graph->SideReaches(tile, other, false, present);
        if (!allRight && !allLeft) return true;
    }
    if (!any) return true;
    if (allRight) return graph->AddSide(tile, false, present, into);
    return graph->AddSide(tile, true, present, into);
}

bool WinnabilitySolver::MustPrecedeItself(const TileMask& start) const {
    // Walks back from `start` through what must go first; reaching `start` again closes a cycle.
    TileMask seen;
    // Each tile is pushed at most once.
    std::array<int16_t, TileMask::Capacity> todo;
    size_t size = 0;
    auto push = [&](int tile) {
        seen.Set(tile);
        todo[size++] = static_cast<int16_t>(tile);
    };
    auto visitPredecessors = [&](int tile) {
        TileMask first;
        if (!MustGoBefore(tile, first)) return false;
        for (size_t w = 0; w < first.words.size(); ++w) {
            uint64_t bits = first.words[w];
            while (bits) {
                int p = static_cast<int>(w * 64) + __builtin_ctzll(bits);
                bits &= bits - 1;
                if (!seen.Test(p)) push(p);
            }
        }
        return true;
    };
    for (size_t w = 0; w < start.words.size(); ++w) {
        uint64_t bits = start.words[w];
        while (bits) {
            if (!visitPredecessors(static_cast<int>(w * 64) + __builtin_ctzll(bits))) return true;
            bits &= bits - 1;
        }
    }
    while (size > 0) {
        int tile = todo[--size];
        if (start.Test(tile)) return true;
        if (!visitPredecessors(tile)) return true;
        // The partner of a face down to two goes at the same moment, so no later than this tile.
        int partner = PartnerOf(tile);
        if (partner >= 0 && !seen.Test(partner)) push(partner);
    }
    return false;
}

bool WinnabilitySolver::FaceLocked(int face) const {
    TileMask start;
    for (int t : faceTiles[static_cast<size_t>(face)]) {
        if (present.Test(t)) start.Set(t);
    }
    return MustPrecedeItself(start);
}

void WinnabilitySolver::Take(int a, int b) {
    present.Reset(a);
    present.Reset(b);
    freeTiles.Remove(a);
    freeTiles.Remove(b);
    hash ^= zobrist.Key(a) ^ zobrist.Key(b);
    faceLeft[static_cast<size_t>(graph->Face(a))] -= 2;
    path.emplace_back(a, b);
}

void WinnabilitySolver::PutBack(int a, int b) {
    present.Set(a);
    present.Set(b);
    freeTiles.Restore(b);
    freeTiles.Restore(a);
    hash ^= zobrist.Key(a) ^ zobrist.Key(b);
    faceLeft[static_cast<size_t>(graph->Face(a))] += 2;
    path.pop_back();
}

bool WinnabilitySolver::BlocksNothing(int tile) const {
    return freeTiles.Blocking(tile) == 0;
}

int WinnabilitySolver::Score(int a, int b) const {
    // Pairs that uncover or unflank the most tiles first; higher layers break ties.
    int score = 0;
    for (int t : {a, b}) {
        score += 64 * freeTiles.Blocking(t) + 4 * graph->Layer(t);
    }
    // Each run after the first reorders pairs that uncover as much, by less than one tile's worth.
    if (run > 0) score += static_cast<int>((zobrist.Key(a) ^ zobrist.Key(b)) >> (run * 7) & 63);
    return score;
}

bool WinnabilitySolver::CollectMoves() {
    const size_t begin = moveStack.size();
    for (int face = 0; face < HaiNameCount; ++face) {
        int left = faceLeft[static_cast<size_t>(face)];
        if (left == 0) continue;
        freeScratch.clear();
        for (int t : faceTiles[static_cast<size_t>(face)]) {
            if (freeTiles.IsFree(t)) freeScratch.push_back(t);
        }
        const int freeCount = static_cast<int>(freeScratch.size());
        if (freeCount == left) {
            // Every tile of the face is free: taking them all now loses nothing.
            moveStack.resize(begin);
            for (int k = 0; k + 1 < freeCount; k += 2)
                moveStack.push_back(
                    {freeScratch[static_cast<size_t>(k)], freeScratch[static_cast<size_t>(k) + 1], 0});
            return true;
        }
        // A free tile that blocks nothing stays free and changes nothing for anyone. Paired with a
        // tile that does block, it does no better than another free blocking tile would (it can
        // wait for the face's later tiles at no cost), two of them are interchangeable, and a pair
        // of two of them can always wait; so they pair only with a lone blocking free tile, once.
        int inert = -1;
        int kept = 0;
        for (int i = 0; i < freeCount; ++i) {
            int t = freeScratch[static_cast<size_t>(i)];
            if (BlocksNothing(t)) {
                if (inert < 0) inert = t;
            } else {
                freeScratch[static_cast<size_t>(kept++)] = t;
            }
        }
        if (kept == 1 && inert >= 0) {
            moveStack.push_back({freeScratch[0], inert, Score(freeScratch[0], inert)});
            continue;
        }
        for (int i = 0; i < kept; ++i) {
            for (int j = i + 1; j < kept; ++j) {
                int a = freeScratch[static_cast<size_t>(i)], b = freeScratch[static_cast<size_t>(j)];
                moveStack.push_back({a, b, Score(a, b)});
            }
        }
    }
    std::stable_sort(moveStack.begin() + static_cast<std::ptrdiff_t>(begin), moveStack.end(),
                     [](const Move& x, const Move& y) { return x.score > y.score; });
    return false;
}

bool WinnabilitySolver::SearchWithRestarts() {
    // Short runs first, each with its own order among equally good pairs and twice as long as the
    // one before; a winnable board is often found quickly in one of them. Positions proven lost stay
    // in the table, so no run repeats another's work there. The last run goes on to the cap.
    for (run = 0;; ++run) {
        runOver = false;
        runEnd = run < RestartRuns ? nodes + (RestartNodes << run) : limits.maxNodes + 1;
        if (Search()) return true;
        if (capped || !runOver) return false;
    }
}

bool WinnabilitySolver::ReachedCap() {
    if (nodes >= runEnd) {
        runOver = true;
        return true;
    }
    if (nodes >= limits.maxNodes) {
        capped = true;
        capReason = "node cap";
    } else if (limits.maxMilliseconds > 0 && nodes % ClockCheckInterval == 0 &&
               std::chrono::steady_clock::now() >= deadline) {
        capped = true;
        capReason = "time cap";
    }
    return capped;
}

bool WinnabilitySolver::Search() {
    if (present.Empty()) return true;
    if (lost.Contains(hash, present)) return false;

    if (runOver || ReachedCap()) return false;
    ++nodes;
    const size_t begin = moveStack.size();
    const bool takeAll = CollectMoves();
    const size_t end = moveStack.size();
    bool won = false;
    if (takeAll) {
        for (size_t m = begin; m < end; ++m) Take(moveStack[m].a, moveStack[m].b);
        won = Search();
        if (!won) {
            for (size_t m = end; m-- > begin;) PutBack(moveStack[m].a, moveStack[m].b);
        }
    } else {
        for (size_t m = begin; m < end; ++m)
            lost.Prefetch(hash ^ zobrist.Key(moveStack[m].a) ^ zobrist.Key(moveStack[m].b));
        for (size_t m = begin; m < end && !won && !capped && !runOver; ++m) {
            const Move move = moveStack[m];
            Take(move.a, move.b);
            // The table first: a position found lost before needs no look for a lock.
            const int face = graph->Face(move.a);
            if (!lost.Contains(hash, present)) {
                if (faceLeft[static_cast<size_t>(face)] == 2 && FaceLocked(face)) {
                    lost.Insert(hash, present);
                } else {
                    won = Search();
                }
            }
            if (!won) PutBack(move.a, move.b);
        }
    }
    moveStack.resize(begin);
    if (!won && !capped && !runOver) lost.Insert(hash, present);
    return won;
}
