/*
 * Checks which tiles BlockingTiles::Of names as keeping a tile from being free: the ones lying on
 * it or, when it is uncovered, its neighbours on both sides. One test runs a table of small
 * boards, the other erases tiles step by step and asks again. Places are turned into tile indices
 * through TileAt, and lists of several indices are sorted before comparing, so the order of the
 * result does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "board/BlockingTiles.h"

using boardtest::StageWith;

namespace {

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// An empty blockers list means that the asked tile is expected to be free.
struct BlockCase {
    const char* name;
    std::vector<boardtest::TilePlace> tiles;
    boardtest::TilePlace asked;
    std::vector<boardtest::TilePlace> blockers;
};

const BlockCase cases[] = {
    {"free at the board's edge", {{0, 0, 0}, {0, 0, 2}}, {0, 0, 0}, {}},
    {"free on one side", {{0, 4, 4}, {0, 4, 6}}, {0, 4, 4}, {}},
    {"flanked on both sides", {{0, 4, 2}, {0, 4, 4}, {0, 4, 6}}, {0, 4, 4}, {{0, 4, 2}, {0, 4, 6}}},
    // Half a row down on each side: each neighbour touches one of the tile's rows.
    {"flanked by half-offset neighbours",
     {{0, 3, 2}, {0, 4, 4}, {0, 5, 6}},
     {0, 4, 4},
     {{0, 3, 2}, {0, 5, 6}}},
    {"covered by one tile", {{0, 4, 4}, {1, 4, 4}}, {0, 4, 4}, {{1, 4, 4}}},
    // Two tiles straddle it from above; its side neighbours do not count while it is covered.
    {"covered by two half-offset tiles",
     {{0, 4, 2}, {0, 4, 4}, {0, 4, 6}, {1, 4, 3}, {1, 4, 5}},
     {0, 4, 4},
     {{1, 4, 3}, {1, 4, 5}}},
};

TEST(BlockingTiles, NamesTheTilesAboveOrBothNeighbours) {
    for (const BlockCase& c : cases) {
        BoardModel board(StageWith(c.tiles));
        std::vector<int> expected;
        for (const auto& p : c.blockers) expected.push_back(board.TileAt(p.dan, p.z, p.x));
        int asked = board.TileAt(c.asked.dan, c.asked.z, c.asked.x);
        EXPECT_EQ(Sorted(BlockingTiles::Of(board, asked)), Sorted(expected)) << c.name;
        // Ties the two rules together: the expected list is empty exactly when the board itself
        // calls the tile free.
        EXPECT_EQ(expected.empty(), board.IsFreeByCells(asked)) << c.name;
    }
}

TEST(BlockingTiles, ErasedTilesNoLongerBlock) {
    BoardModel board(StageWith({{0, 4, 2}, {0, 4, 4}, {0, 4, 6}, {1, 4, 4}}));
    int middle = board.TileAt(0, 4, 4), top = board.TileAt(1, 4, 4);
    EXPECT_EQ(BlockingTiles::Of(board, middle), std::vector<int>{top});
    board.Erase(top, false, true);
    // With the cover gone the tile is still flanked, so now both neighbours are named.
    EXPECT_EQ(Sorted(BlockingTiles::Of(board, middle)),
              Sorted({board.TileAt(0, 4, 2), board.TileAt(0, 4, 6)}));
    // One open side is enough: the right neighbour still stands, yet the list becomes empty.
    board.Erase(board.TileAt(0, 4, 2), false, true);
    EXPECT_TRUE(BlockingTiles::Of(board, middle).empty());
    // Off the board or out of range: nothing to show.
    EXPECT_TRUE(BlockingTiles::Of(board, top).empty());
    EXPECT_TRUE(BlockingTiles::Of(board, -1).empty());
    // TileCount() is one past the last valid index.
    EXPECT_TRUE(BlockingTiles::Of(board, board.TileCount()).empty());
}

}  // namespace
