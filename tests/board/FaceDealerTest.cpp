/*
 * Checks how FaceDealer hands out faces in pairs: which faces are used, how often, and what
 * special tiles receive. Block lays out a board, Deal runs a normal deal over the tiles the board
 * lists, and the tests count the faces written into the tiles. The two random streams have fixed
 * seeds, so a failing deal can be repeated. The last test deals again in Shuffle mode after some
 * tiles were erased.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardFixture.h"
#include "board/BoardModel.h"
#include "board/FaceDealer.h"

using boardtest::StageWith;
using boardtest::TilePlace;
using SlotType = SlotData::SlotType;

namespace {

// A layer-by-layer block of tiles in columns spaced apart: `count` tiles, `special` of them with
// the given type first.
MstStage Block(int count, std::vector<SlotType> special = {}) {
    std::vector<TilePlace> places;
    for (int i = 0; i < count; ++i) {
        // A tile covers two by two cells, so 100 of them fill a layer of 20 by 20. Tile 137 goes
        // to layer 1, row 6, column 14.
        int dan = i / 100, rest = i % 100;
        SlotType type =
            i < static_cast<int>(special.size()) ? special[static_cast<size_t>(i)] : SlotType::Main;
        places.push_back({dan, (rest / 10) * 2, (rest % 10) * 2, type});
    }
    return StageWith(places);
}

// Goes through all tiles, erased ones included, so it fits only boards from which nothing was
// removed yet.
std::map<HaiName, int> FaceCounts(const BoardModel& board) {
    std::map<HaiName, int> counts;
    for (const BoardTile& t : board.Tiles()) ++counts[t.haiName];
    return counts;
}

bool Deal(BoardModel& board, eng::Random& shuffle, eng::Random& pick, std::string* error = nullptr) {
    return FaceDealer::Deal(board.Tiles(), board.HaiNamePieceList(), FaceDealer::Mode::Normal, shuffle, pick,
                            error);
}

TEST(FaceDealer, FullStandardStageUsesEveryStandardFaceFourTimes) {
    // 34 standard faces times four is 136, so this board uses up the standard pairs exactly.
    BoardModel board(Block(136));
    eng::Random shuffle(1), pick(2);
    ASSERT_TRUE(Deal(board, shuffle, pick));
    std::map<HaiName, int> counts = FaceCounts(board);
    ASSERT_EQ(counts.size(), 34u);
    for (auto [face, count] : counts) {
        EXPECT_TRUE(IsStandardHai(face)) << HaiNameText(face);
        EXPECT_EQ(count, 4) << HaiNameText(face);
    }
}

TEST(FaceDealer, SmallStagesGetPairsOfStandardFacesNeverMoreThanFour) {
    for (uint64_t seed = 0; seed < 300; ++seed) {
        // The seed also picks the size: 8, 12, 16 or 20 tiles.
        BoardModel board(Block(8 + static_cast<int>(seed % 4) * 4));
        eng::Random shuffle(seed), pick(seed * 7 + 3);
        ASSERT_TRUE(Deal(board, shuffle, pick));
        for (auto [face, count] : FaceCounts(board)) {
            EXPECT_TRUE(IsStandardHai(face)) << seed;
            EXPECT_EQ(count % 2, 0) << seed;
            EXPECT_LE(count, 4) << seed;
        }
    }
}

TEST(FaceDealer, GimmickTilesGetTheirFacesAndHiddenTilesAreDealtNormally) {
    std::vector<SlotType> special = {SlotType::Gim1, SlotType::Gim1, SlotType::Gim2, SlotType::Gim2,
                                     SlotType::Gim3, SlotType::Gim3, SlotType::Gim3};
    // The two Gim1 and two Gim2 tiles have fixed faces. The other 16, three Gim3 and 13 Main, are
    // paired with each other, so the odd number of Gim3 tiles does no harm.
    BoardModel board(Block(20, special));
    eng::Random shuffle(5), pick(6);
    ASSERT_TRUE(Deal(board, shuffle, pick));
    for (const BoardTile& t : board.Tiles()) {
        if (t.slotType == SlotType::Gim1) {
            EXPECT_EQ(t.haiName, HaiName::G1);
        }
        if (t.slotType == SlotType::Gim2) {
            EXPECT_EQ(t.haiName, HaiName::G2);
        }
        if (t.slotType == SlotType::Gim3 || t.slotType == SlotType::Main) {
            EXPECT_TRUE(IsStandardHai(t.haiName));
        }
        // The cover is a flag beside the face: a Gim3 tile has a standard face and is hidden as
        // well.
        EXPECT_EQ(t.isHideGimmick, t.slotType == SlotType::Gim3);
    }
}

TEST(FaceDealer, ExtendedFacesOnlyWhenTheStandardPairsDoNotReach) {
    // 152 ordinary tiles need 76 pairs: the 68 standard pairs and 8 extended ones.
    BoardModel big(Block(152));
    eng::Random shuffle(11), pick(12);
    ASSERT_TRUE(Deal(big, shuffle, pick));
    std::map<HaiName, int> counts = FaceCounts(big);
    int extendedTiles = 0;
    for (auto [face, count] : counts) {
        if (IsExtendedHai(face)) extendedTiles += count;
        EXPECT_LE(count, 4);
        EXPECT_EQ(count % 2, 0);
    }
    // 152 tiles less the 136 that the standard faces can fill.
    EXPECT_EQ(extendedTiles, 16);

    // 140 tiles of which 4 are time tiles: the first deal counts the time tiles and adds extended
    // pairs to draw from; later deals see G1 on them and draw from the standard pairs only.
    BoardModel timed(Block(140, {SlotType::Gim1, SlotType::Gim1, SlotType::Gim1, SlotType::Gim1}));
    std::vector<HaiInfo> first = FaceDealer::NormalPairs(timed.Tiles(), timed.HaiNamePieceList(), shuffle);
    // No tile has a face yet, so all 140 count and give 70 pairs.
    EXPECT_EQ(first.size(), 70u);
    ASSERT_TRUE(Deal(timed, shuffle, pick));
    std::vector<HaiInfo> later = FaceDealer::NormalPairs(timed.Tiles(), timed.HaiNamePieceList(), shuffle);
    // The deal has put G1 on four tiles, which leaves 136 to pair.
    EXPECT_EQ(later.size(), 68u);
    // Block places the special tiles first and the board orders tiles by layer, row and column, so
    // they have indices 0 to 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(timed.Tiles()[i].haiName, HaiName::G1);
}

TEST(FaceDealer, UnpairableTilesAreRefusedWithoutDealing) {
    // One time tile leaves an odd number of ordinary tiles.
    BoardModel board(Block(8, {SlotType::Gim1}));
    eng::Random shuffle(1), pick(2);
    std::string error;
    EXPECT_FALSE(Deal(board, shuffle, pick, &error));
    EXPECT_NE(error.find("odd"), std::string::npos);
    // The refusal has to come before the first face is written, or the board would be left half
    // dealt.
    for (const BoardTile& t : board.Tiles()) EXPECT_EQ(t.haiName, HaiName::None);
}

TEST(FaceDealer, ShuffleRedealsTheRemainingFacesAndCovers) {
    BoardModel board(Block(24, {SlotType::Gim3, SlotType::Gim3, SlotType::Gim1, SlotType::Gim1}));
    eng::Random shuffle(3), pick(4);
    ASSERT_TRUE(Deal(board, shuffle, pick));
    // Two plain tiles leave the board, so 22 of the 24 remain for the shuffle.
    board.Erase(10, false, true);
    board.Erase(11, false, true);
    std::vector<int> remaining = board.HaiNamePieceList();
    // Holds each face together with its cover. A shuffle may move these pairs between tiles, but
    // the number of each combination must stay the same.
    std::multiset<std::pair<int, bool>> before, after;
    for (int i : remaining)
        before.insert({HaiValue(board.Tiles()[i].haiName), board.Tiles()[i].isHideGimmick});
    ASSERT_TRUE(FaceDealer::Deal(board.Tiles(), remaining, FaceDealer::Mode::Shuffle, shuffle, pick));
    for (int i : remaining)
        after.insert({HaiValue(board.Tiles()[i].haiName), board.Tiles()[i].isHideGimmick});
    EXPECT_EQ(before, after);
}

}  // namespace
