#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/BoardModel.h"
#include "board/TileMask.h"

// The tiles on the board and who blocks whom, numbered 0..Count()-1 in board order: for each tile the
// tiles on its four cells one layer up and the tiles beside it on the left and the right, with the
// cells no tile owns (which block for good) and the board's edges. Built once per position; whether
// a tile is free is then a question about which of these tiles are still there.
class BlockerGraph {
  public:
    static constexpr int NoFace = -1;

    explicit BlockerGraph(const BoardModel& board);

    int Count() const { return static_cast<int>(nodes.size()); }
    // True when the board holds more tiles than a TileMask can name.
    bool TooLarge() const { return tooLarge; }
    int ModelTile(int tile) const { return nodes[Index(tile)].modelTile; }
    // The tile's face value (0..HaiNameCount-1), or NoFace.
    int Face(int tile) const { return nodes[Index(tile)].face; }
    int Layer(int tile) const { return nodes[Index(tile)].layer; }
    // Every tile of the graph.
    const TileMask& All() const { return all; }

    // The free-tile rule with `present` as the tiles still on the board.
    bool IsFree(int tile, const TileMask& present) const;
    // A cell no tile owns covers the tile, or closes both of its sides: it can never be taken.
    bool NeverFree(int tile) const;
    // Tiles that must be gone before this one can be taken, whatever else happens: the tiles above
    // it, and the tiles on one side when the other side is closed for good.
    const TileMask& MustGoFirst(int tile) const { return nodes[Index(tile)].mustGoFirst; }
    // Whether `to` lies along the chain of side neighbours (among `present`) from `from`, on the right
    // or on the left.
    bool SideReaches(int from, int to, bool rightwards, const TileMask& present) const;
    // Adds the present tiles on one side of the tile to `into`; false when a cell of no tile closes
    // that side for good.
    bool AddSide(int tile, bool rightSide, const TileMask& present, TileMask& into) const;
    // The tiles this tile covers or flanks.
    const std::vector<int>& Blocks(int tile) const { return nodes[Index(tile)].blocks; }

    // Which count of another tile this tile adds to while it is on the board: tiles on top, on the
    // left, on the right.
    enum CountKind : uint8_t { AboveCount = 0, LeftCount = 1, RightCount = 2 };
    using Counts = std::array<uint8_t, 3>;
    // For each tile this one covers or flanks, packed as (tile << 2 | CountKind).
    const std::vector<uint32_t>& Relations(int tile) const { return nodes[Index(tile)].relations; }
    // The free-tile rule from the counts of tiles on the board on top and on each side.
    bool FreeGiven(int tile, const Counts& counts) const;
    // The tiles that cover or flank this one.
    template <typename F>
    void ForEachBlocker(int tile, F&& visit) const {
        const Node& node = nodes[Index(tile)];
        for (uint8_t k = 0; k < node.aboveCount; ++k) visit(node.above[k]);
        for (uint8_t k = 0; k < node.leftCount; ++k) visit(node.left[k]);
        for (uint8_t k = 0; k < node.rightCount; ++k) visit(node.right[k]);
    }

  private:
    enum Flag : uint8_t { AboveFixed = 1, LeftFixed = 2, RightFixed = 4, LeftEdge = 8, RightEdge = 16 };
    struct Node {
        int modelTile = 0;
        int face = NoFace;
        int layer = 0;
        uint8_t flags = 0;
        uint8_t aboveCount = 0, leftCount = 0, rightCount = 0;
        std::array<int16_t, 4> above{};
        std::array<int16_t, 2> left{};
        std::array<int16_t, 2> right{};
        TileMask mustGoFirst;
        // Every tile along the chains of side neighbours, with all tiles on the board.
        TileMask rightReach, leftReach;
        std::vector<int> blocks;
        std::vector<uint32_t> relations;
    };

    std::vector<Node> nodes;
    TileMask all;
    bool tooLarge = false;

    static size_t Index(int tile) { return static_cast<size_t>(tile); }
    void Link(const BoardModel& board, const std::vector<int>& owner);
    void FillReach(int tile);
    static bool AnyPresent(const int16_t* tiles, int count, const TileMask& present);
};
