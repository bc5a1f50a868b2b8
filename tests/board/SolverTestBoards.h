#pragma once

#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardModel.h"
#include "board/FaceDealer.h"
#include "board/FaceSearch.h"
#include "board/HaiName.h"
#include "engine/core/Random.h"

// Positions for the solver tests: boards with faces written by hand, a plain exhaustive search over
// the cell-grid rules to check answers against, and a replay of a winning order through those rules.
namespace solvertest {

struct FacedTile {
    int dan;
    int z;
    int x;
    HaiName face;
};

inline BoardModel FacedBoard(const std::vector<FacedTile>& tiles) {
    std::vector<boardtest::TilePlace> places;
    for (const FacedTile& t : tiles) places.push_back({t.dan, t.z, t.x});
    BoardModel board(boardtest::StageWith(places));
    for (const FacedTile& t : tiles) {
        int index = board.TileAt(t.dan, t.z, t.x);
        board.Tiles()[static_cast<size_t>(index)].haiName = t.face;
    }
    board.UpdateFreeStates();
    return board;
}

// Every order of free same-face pairs, tried on the cells themselves; positions already lost are
// remembered by the set of tiles left.
inline bool BruteForceWinnable(BoardModel& board, std::map<std::vector<bool>, bool>& lost) {
    std::vector<int> left = board.HaiNamePieceList();
    if (left.empty()) return true;
    std::vector<bool> key(static_cast<size_t>(board.TileCount()));
    for (int t : left) key[static_cast<size_t>(t)] = true;
    if (lost.count(key)) return false;
    for (size_t i = 0; i < left.size(); ++i) {
        for (size_t j = i + 1; j < left.size(); ++j) {
            int a = left[i], b = left[j];
            HaiName face = board.Tiles()[static_cast<size_t>(a)].haiName;
            if (face == HaiName::None || board.Tiles()[static_cast<size_t>(b)].haiName != face) continue;
            if (!board.IsFreeByCells(a) || !board.IsFreeByCells(b)) continue;
            board.Erase(a, false, false);
            board.Erase(b, false, false);
            bool won = BruteForceWinnable(board, lost);
            board.Erase(a, true, false);
            board.Erase(b, true, false);
            if (won) return true;
        }
    }
    lost[key] = true;
    return false;
}

inline bool BruteForceWinnable(BoardModel board) {
    std::map<std::vector<bool>, bool> lost;
    return BruteForceWinnable(board, lost);
}

// Plays the pairs on a copy with the game's own rules; empty when every pair was legal and the board
// ends clear, else what went wrong first.
inline std::string ReplayProblem(BoardModel board, const std::vector<TilePair>& line) {
    for (size_t k = 0; k < line.size(); ++k) {
        auto [a, b] = line[k];
        std::string step = "pair " + std::to_string(k) + ": ";
        if (a == b || !board.HoldsPiece(a) || !board.HoldsPiece(b)) return step + "tile not on the board";
        if (board.Tiles()[static_cast<size_t>(a)].haiName != board.Tiles()[static_cast<size_t>(b)].haiName)
            return step + "faces differ";
        if (!board.IsFreeByCells(a) || !board.IsFreeByCells(b)) return step + "tile not free";
        board.Erase(a, false, true);
        board.Erase(b, false, true);
    }
    if (!board.HaiNamePieceList().empty()) return "tiles left after the last pair";
    return "";
}

// The stage's opening as the game deals it: the face search run to its end with fixed seeds.
inline BoardModel DealtOpening(const MstStage& stage, uint64_t seed, FaceSearch::Status* status = nullptr) {
    BoardModel board(stage);
    eng::Random shuffle(seed), pick(seed * 7 + 3);
    FaceSearch search(board, shuffle, pick);
    FaceSearch::Status s = search.Start();
    while (s == FaceSearch::Status::Running) s = search.Step();
    if (status) *status = s;
    board.UpdateFreeStates();
    return board;
}

// Plays `pairs` random free pairs (fewer when the board runs out of them).
inline void PlayRandomPairs(BoardModel& board, int pairs, eng::Random& random) {
    for (int k = 0; k < pairs; ++k) {
        std::vector<TilePair> options;
        std::vector<int> left = board.HaiNamePieceList();
        for (size_t i = 0; i < left.size(); ++i) {
            if (!board.IsFreeByCells(left[i])) continue;
            for (size_t j = i + 1; j < left.size(); ++j) {
                HaiName face = board.Tiles()[static_cast<size_t>(left[i])].haiName;
                if (face != HaiName::None && board.Tiles()[static_cast<size_t>(left[j])].haiName == face &&
                    board.IsFreeByCells(left[j]))
                    options.emplace_back(left[i], left[j]);
            }
        }
        if (options.empty()) return;
        auto [a, b] = options[static_cast<size_t>(random.Range(0, static_cast<int>(options.size())))];
        board.Erase(a, false, true);
        board.Erase(b, false, true);
    }
    board.UpdateFreeStates();
}

}  // namespace solvertest
