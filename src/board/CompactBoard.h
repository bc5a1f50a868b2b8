#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardModel.h"
#include "engine/core/Random.h"

// The board reduced to what the greedy simulation needs: the tiles in an array, for each tile the
// tiles it covers or flanks, and per tile three blocker counters kept up to date on every erase.
// Plays exactly like GridSimulation on a well-formed board, for the same random draws.
class CompactBoard {
  public:
    // Built from the board's tile footprints; cells that no tile owns but are not empty block for
    // good. Meant for boards whose IsWellFormed() is true.
    explicit CompactBoard(const BoardModel& board);

    // One attempt, as GridSimulation::AutoClearCheck, reading the faces from `tiles`. The board
    // itself is not changed.
    bool AutoClearCheck(const std::vector<BoardTile>& tiles, const std::vector<int>& list,
                        eng::Random& shuffleRandom, std::vector<TilePair>& debugClearPieceList);

  private:
    enum Counter : uint16_t { Above = 0, Left = 1, Right = 2 };
    enum Flag : uint16_t { Active = 1, Free = 2, LeftEdge = 4, RightEdge = 8 };
    // Blockers on the tile, on its left and on its right, and its flags. (Not bytes: stores through
    // byte types may alias anything and keep the compiler reloading every pointer.)
    struct TileState {
        uint16_t count[3] = {0, 0, 0};
        uint16_t flags = 0;
    };

    int tileCount = 0;
    // Fixed blockers (cells no tile owns) and the board's edges.
    std::vector<TileState> fixedState;
    // For tile e, packed (tile << 2 | counter): the counters that drop when e is erased.
    std::vector<int> relationStart;
    std::vector<uint32_t> relations;

    // The state with every tile of `cachedList` on the board, so most attempts start by copying it.
    std::vector<int> cachedList;
    std::vector<TileState> cachedState;

    // Scratch state of one attempt.
    std::vector<TileState> state;
    std::vector<int> order;
    std::vector<int> face;
    std::vector<int> positionOf;
    // The tiles of each face in the shuffled order, and how many of them are free now.
    std::vector<int> bucketStart;
    std::vector<int> bucket;
    std::vector<int> freeOfFace;
    // Positions (in `order`) of the tiles that can be taken now: free, on the board, with a free
    // partner of the same face. A pass visits exactly these, front to back.
    std::vector<uint64_t> takeable;

    void PrepareState(const std::vector<int>& list);
    void FillBuckets();
    void BecameFree(int tile);
    void EraseTile(int tile);
    void SetTakeable(int tile, bool value);
    void MarkFace(int f, bool value);
    int NextTakeable(int fromPosition) const;
    int FirstFreePartner(int tile) const;
    static bool IsFree(const TileState& s);
};
