/*
 * Turns a board into a graph of which tiles hold others in place, so that whether a tile is free
 * can be answered without looking at the grid again. The constructor makes a node for each tile
 * that still holds a piece and notes the cells it covers; Link finds the neighbours through those
 * cells and derives the reverse lists, and FillReach adds the chains along each side. The queries
 * leave the graph unchanged. Tile numbers in the masks and lists are node indexes, not the board's
 * own: if model tile 0 holds no piece, model tile 1 can become node 0.
 */
#include "board/BlockerGraph.h"

#include <algorithm>

namespace {
int CellIndex(int dan, int z, int x) {
    return (dan * BoardSize::SlotSize + z) * BoardSize::SlotSize + x;
}

// Adds `tile` to a small list once.
template <size_t N>
void AddOnce(std::array<int16_t, N>& list, uint8_t& count, int tile) {
    // One neighbour can own several of the cells looked at: a tile directly above owns all four,
    // yet must be listed and counted once.
    for (uint8_t i = 0; i < count; ++i) {
        if (list[i] == tile) return;
    }
    if (count < N) list[count++] = static_cast<int16_t>(tile);
}
}  // namespace

BlockerGraph::BlockerGraph(const BoardModel& board) {
    std::vector<int> owner(BoardSize::CellCount, -1);
    for (int i = 0; i < board.TileCount(); ++i) {
        if (!board.HoldsPiece(i)) continue;
        if (static_cast<int>(nodes.size()) >= TileMask::Capacity) {
            // A TileMask has no bit for another tile. The graph is left empty and unlinked, so
            // tooLarge has to be checked before asking about a tile.
            tooLarge = true;
            nodes.clear();
            all = TileMask{};
            return;
        }
        const BoardTile& t = board.Tiles()[static_cast<size_t>(i)];
        Node node;
        node.modelTile = i;
        int value = HaiValue(t.haiName);
        node.face = value >= 0 && value < HaiNameCount ? value : NoFace;
        node.layer = t.pDan;
        int index = static_cast<int>(nodes.size());
        for (int dz = 0; dz < 2; ++dz) {
            for (int dx = 0; dx < 2; ++dx)
                owner[static_cast<size_t>(CellIndex(t.pDan, t.pZ + dz, t.pX + dx))] = index;
        }
        all.Set(index);
        nodes.push_back(std::move(node));
    }
    // Linking waits for the whole loop, since a tile's neighbour may come later in the board's
    // order and own no cell until then.
    Link(board, owner);
}

void BlockerGraph::Link(const BoardModel& board, const std::vector<int>& owner) {
    const MstStage& stage = board.Stage();
    // A cell blocks through the tile that owns it, or for good when no tile owns it but it is not empty.
    auto look = [&](int dan, int z, int x, auto& list, uint8_t& count, Flag fixed, Node& node) {
        int blocker = owner[static_cast<size_t>(CellIndex(dan, z, x))];
        if (blocker >= 0) {
            AddOnce(list, count, blocker);
        } else if (stage.CellType(dan, z, x) != SlotData::SlotType::None) {
            node.flags |= fixed;
        }
    };
    for (Node& node : nodes) {
        const BoardTile& t = board.Tiles()[static_cast<size_t>(node.modelTile)];
        if (t.pDan + 1 < BoardSize::DanSize) {
            for (int dz = 0; dz < 2; ++dz) {
                for (int dx = 0; dx < 2; ++dx)
                    look(t.pDan + 1, t.pZ + dz, t.pX + dx, node.above, node.aboveCount, AboveFixed, node);
            }
        }
        if (t.pX == 0) {
            node.flags |= LeftEdge;
        } else {
            for (int dz = 0; dz < 2; ++dz)
                look(t.pDan, t.pZ + dz, t.pX - 1, node.left, node.leftCount, LeftFixed, node);
        }
        // A tile is two cells wide, so at SlotSize - 2 its right neighbour would start in column
        // SlotSize, which CellIndex would turn into the first cell of the next row.
        if (t.pX >= BoardSize::SlotSize - 2) {
            node.flags |= RightEdge;
        } else {
            for (int dz = 0; dz < 2; ++dz)
                look(t.pDan, t.pZ + dz, t.pX + 2, node.right, node.rightCount, RightFixed, node);
        }
    }
    for (int i = 0; i < Count(); ++i) {
        Node& node = nodes[Index(i)];
        for (uint8_t k = 0; k < node.aboveCount; ++k) node.mustGoFirst.Set(node.above[k]);
        // One side closed for good: the tiles on the other side must go.
        if ((node.flags & LeftFixed) && !(node.flags & RightEdge)) {
            for (uint8_t k = 0; k < node.rightCount; ++k) node.mustGoFirst.Set(node.right[k]);
        }
        // An edge on the other side already leaves the tile open, so then nothing on that side has
        // to go.
        if ((node.flags & RightFixed) && !(node.flags & LeftEdge)) {
            for (uint8_t k = 0; k < node.leftCount; ++k) node.mustGoFirst.Set(node.left[k]);
        }
        auto addBlocks = [&](const int16_t* list, uint8_t count, CountKind which) {
            for (uint8_t k = 0; k < count; ++k) {
                Node& blocker = nodes[static_cast<size_t>(list[k])];
                if (std::find(blocker.blocks.begin(), blocker.blocks.end(), i) == blocker.blocks.end())
                    blocker.blocks.push_back(i);
                // The tile number sits above two bits that tell the kind of blocking: for tile 5
                // the entry is 20 with the kind in the low bits.
                blocker.relations.push_back(static_cast<uint32_t>(i) << 2 | which);
            }
        };
        addBlocks(node.above.data(), node.aboveCount, AboveCount);
        addBlocks(node.left.data(), node.leftCount, LeftCount);
        addBlocks(node.right.data(), node.rightCount, RightCount);
    }
    for (int i = 0; i < Count(); ++i) FillReach(i);
}

bool BlockerGraph::AnyPresent(const int16_t* tiles, int count, const TileMask& present) {
    for (int k = 0; k < count; ++k) {
        if (present.Test(tiles[k])) return true;
    }
    return false;
}

// Free means nothing on top and at least one open side. Touching either edge of the grid is
// enough, even when tiles stand on the other side.
bool BlockerGraph::IsFree(int tile, const TileMask& present) const {
    const Node& node = nodes[Index(tile)];
    if ((node.flags & AboveFixed) || AnyPresent(node.above.data(), node.aboveCount, present)) return false;
    if (node.flags & (LeftEdge | RightEdge)) return true;
    bool leftOpen = !(node.flags & LeftFixed) && !AnyPresent(node.left.data(), node.leftCount, present);
    return leftOpen ||
           (!(node.flags & RightFixed) && !AnyPresent(node.right.data(), node.rightCount, present));
}

// The same rule as IsFree, from counts the caller supplies: each must equal the number of tiles
// still present in the node's matching list, or the two answers part.
bool BlockerGraph::FreeGiven(int tile, const Counts& counts) const {
    const Node& node = nodes[Index(tile)];
    if ((node.flags & AboveFixed) || counts[AboveCount] != 0) return false;
    if (node.flags & (LeftEdge | RightEdge)) return true;
    return (!(node.flags & LeftFixed) && counts[LeftCount] == 0) ||
           (!(node.flags & RightFixed) && counts[RightCount] == 0);
}

// Looks only at the flags, so true holds whichever tiles are erased; false does not mean the tile
// is free now.
bool BlockerGraph::NeverFree(int tile) const {
    const Node& node = nodes[Index(tile)];
    if (node.flags & AboveFixed) return true;
    if (node.flags & (LeftEdge | RightEdge)) return false;
    return (node.flags & LeftFixed) && (node.flags & RightFixed);
}

// Collects the tiles reached by stepping from neighbour to neighbour on one side, as if none had
// been erased: with A, B and C in a row, A's rightReach holds B and C. A tile already in the mask
// is not queued again, which ends the walk.
void BlockerGraph::FillReach(int tile) {
    for (bool rightwards : {true, false}) {
        TileMask& reach = rightwards ? nodes[Index(tile)].rightReach : nodes[Index(tile)].leftReach;
        std::vector<int> todo{tile};
        while (!todo.empty()) {
            const Node& node = nodes[Index(todo.back())];
            todo.pop_back();
            const int16_t* side = rightwards ? node.right.data() : node.left.data();
            const uint8_t count = rightwards ? node.rightCount : node.leftCount;
            for (uint8_t k = 0; k < count; ++k) {
                if (reach.Test(side[k])) continue;
                reach.Set(side[k]);
                todo.push_back(side[k]);
            }
        }
    }
}

// True when a chain of present tiles leads from one to the other in the given direction. With A, B
// and C in a row and B gone, A no longer reaches C. The target must be present itself; the start
// is not checked.
bool BlockerGraph::SideReaches(int from, int to, bool rightwards, const TileMask& present) const {
    // Not along the chain even with every tile there: not along it now.
    const Node& start = nodes[Index(from)];
    if (!(rightwards ? start.rightReach : start.leftReach).Test(to)) return false;
    TileMask seen;
    // Each tile is pushed at most once.
    std::array<int16_t, TileMask::Capacity> todo;
    size_t size = 0;
    todo[size++] = static_cast<int16_t>(from);
    while (size > 0) {
        const Node& node = nodes[Index(todo[--size])];
        const int16_t* side = rightwards ? node.right.data() : node.left.data();
        const uint8_t count = rightwards ? node.rightCount : node.leftCount;
        for (uint8_t k = 0; k < count; ++k) {
            int next = side[k];
            if (!present.Test(next) || seen.Test(next)) continue;
            if (next == to) return true;
            seen.Set(next);
            todo[size++] = static_cast<int16_t>(next);
        }
    }
    return false;
}

// Adds the present tiles that must go before this side opens, and returns false, adding nothing,
// when erasing can never open it. True with nothing added means the side is open already, by an
// edge or because its neighbours are gone.
bool BlockerGraph::AddSide(int tile, bool rightSide, const TileMask& present, TileMask& into) const {
    const Node& node = nodes[Index(tile)];
    if (node.flags & (rightSide ? RightEdge : LeftEdge)) return true;
    if (node.flags & (rightSide ? RightFixed : LeftFixed)) return false;
    const int16_t* side = rightSide ? node.right.data() : node.left.data();
    const uint8_t count = rightSide ? node.rightCount : node.leftCount;
    for (uint8_t k = 0; k < count; ++k) {
        if (present.Test(side[k])) into.Set(side[k]);
    }
    return true;
}
