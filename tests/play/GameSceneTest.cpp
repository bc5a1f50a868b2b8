/*
 * Plays the Game scene from start to finish on small stages written as text. The fixture loads a
 * stage, steps frames on a manual clock and waits for conditions; the tests then act through Tap,
 * which goes through camera and input, or call EraseJudge directly when only the rules matter.
 * Results are read from the board, the selection, the timer and the result, and from two records:
 * the sounds played and the captured log. The sound record keeps growing, so tests that count
 * sounds from a certain point clear it there first.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"

#include <map>
#include <string>
#include <vector>

#include "board/StageData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "play/DustGimmick.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/Piece.h"
#include "play/Slot.h"
#include "screens/GameScene.h"

namespace {

using gamescene::GameSceneTest;
using gamescene::LooseTiles;
using gamescene::StageText;
using gamescene::TileSpec;

TEST_F(GameSceneTest, BoardIsBuiltDealtRevealedAndStarted) {
    // Two rows of four: the two middle tiles of each row are blocked on both sides.
    std::vector<TileSpec> tiles;
    // Tiles are two cells wide, so steps of 2 in x leave no gap between neighbours, while z 4 and
    // 8 keep two empty rows between the lines.
    for (int z : {4, 8})
        for (int x : {4, 6, 8, 10}) tiles.push_back({0, z, x});
    GameController* game = Open({StageText(tiles)});
    ASSERT_NE(game, nullptr);
    Frames(1);
    // After a single frame the pieces already exist, but the loading cover is still up: finding a
    // deal takes further frames, and the game starts only after that.
    ASSERT_EQ(game->board.pieces.size(), 8u);
    EXPECT_TRUE(game->board.stageLoadingObject->activeSelf());
    EXPECT_EQ(game->board.infPieceNum, 8);
    // The grid has ten layers of 20 by 20 cells here, although this stage's text holds only two
    // layers.
    EXPECT_EQ(game->board.slotList.size(), 10u);
    EXPECT_EQ(game->board.slotList[9].size(), 400u);
    // Column 5 is the second cell of the tile whose top-left cell is column 4. The slot of that
    // cell must lead to the same piece as the corner does.
    EXPECT_EQ(game->board.slotList[0][4 * 20 + 5]->data->piece, game->PieceAt(0, 4, 4));
    EXPECT_FALSE(game->gameStarted);

    Until([&] { return game->gameStarted; });
    EXPECT_FALSE(game->board.stageLoadingObject->activeSelf());
    EXPECT_GE(game->board.thinkCount, 1);
    EXPECT_GT(GameSound::Count("SE_haiset1") + GameSound::Count("SE_haiset2"), 0);
    EXPECT_EQ(GameSound::Count("SE_start"), 1);
    std::map<HaiName, int> faces;
    for (Piece* piece : game->board.pieces) {
        EXPECT_TRUE(piece->object()->activeSelf());
        ++faces[piece->haiName()];
    }
    for (auto [face, count] : faces) {
        EXPECT_NE(face, HaiName::None);
        // Tiles leave the board in pairs, so a face dealt 1 or 3 times would leave one tile
        // without a partner.
        EXPECT_TRUE(count == 2 || count == 4) << HaiNameText(face);
    }
    EXPECT_TRUE(game->PieceAt(0, 4, 4)->useFlg());
    EXPECT_FALSE(game->PieceAt(0, 4, 6)->useFlg());
    EXPECT_EQ(game->PieceAt(0, 4, 6)->Tint(), Piece::notUseColor);
}

TEST_F(GameSceneTest, TheCoverTurnsItsSpinnerWhileTheDealIsSearched) {
    // A tower of four: no deal can be cleared, so the search runs all its attempts, a frame each.
    GameController* game = Open({StageText({{0, 4, 4}, {1, 4, 4}, {2, 4, 4}, {3, 4, 4}})});
    ASSERT_NE(game, nullptr);
    Frames(2);
    ASSERT_TRUE(game->board.stageLoadingObject->activeSelf());
    eng::Object* spinner = game->board.stageLoadingObject->Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->transform().localEulerAngles().z;
    // The 12 frames stepped so far must stay below the number of attempts the search makes. With a
    // lower cap the cover would already be gone and the next check would fail.
    Frames(10);
    ASSERT_TRUE(game->board.stageLoadingObject->activeSelf()) << "still searching";
    EXPECT_NE(spinner->transform().localEulerAngles().z, before);
}

TEST_F(GameSceneTest, TapsSelectReleaseAndErase) {
    std::vector<TileSpec> tiles;
    for (int z : {4, 8})
        for (int x : {4, 6, 8, 10}) tiles.push_back({0, z, x});
    GameController* game = OpenStarted(StageText(tiles));
    GameSound::ClearRecord();

    // A blocked tile: nothing, not even a sound.
    Tap(game, game->PieceAt(0, 4, 6));
    EXPECT_EQ(game->selection.keepPiece, nullptr);
    EXPECT_TRUE(GameSound::Record().empty());

    auto [first, second] = FreePair(game);
    ASSERT_NE(first, nullptr);
    Tap(game, first);
    EXPECT_EQ(game->selection.keepPiece, first);
    EXPECT_EQ(first->Tint(), Piece::keepColor);
    EXPECT_EQ(GameSound::Count("SE_blockselect"), 1);
    // A second tap on the kept tile releases it, with the same sound as selecting it.
    Tap(game, first);
    EXPECT_EQ(game->selection.keepPiece, nullptr);
    EXPECT_EQ(GameSound::Count("SE_blockselect"), 2);

    // The tile was released above, so it must be picked again before its partner can complete the
    // pair.
    Tap(game, first);
    Tap(game, second);
    EXPECT_FALSE(first->acticveFlg());
    EXPECT_FALSE(second->acticveFlg());
    EXPECT_TRUE(first->gameErased());
    // deleteBlock counts tiles and eraseCount counts pairs, so one match gives 2 and 1.
    EXPECT_EQ(game->selection.deleteBlock, 2);
    EXPECT_EQ(game->selection.eraseCount, 1);
    EXPECT_EQ(GameSound::Count("SE_blockerase"), 1);

    // An erased tile can be neither tapped nor restored.
    const size_t sounds = GameSound::Record().size();
    Tap(game, first);
    EXPECT_EQ(game->selection.keepPiece, nullptr);
    EXPECT_EQ(GameSound::Record().size(), sounds);
    first->Erase(true, false);
    EXPECT_FALSE(first->acticveFlg());
}

TEST_F(GameSceneTest, HiddenFaceShowsOnlyWhileSelected) {
    // Hidden tiles: a loose pair, and one boxed in between two others on the right.
    std::vector<TileSpec> tiles = {{0, 2, 2, 'D'}, {0, 2, 6, 'D'},  {0, 8, 4, 'A'},  {0, 8, 6, 'D'},
                                   {0, 8, 8, 'A'}, {0, 12, 2, 'A'}, {0, 12, 6, 'A'}, {0, 12, 10, 'A'}};
    // Three hidden and five ordinary tiles make 8; a tile count that is not a multiple of four
    // would end in an error instead of a start.
    GameController* game = OpenStarted(StageText(tiles));
    Piece* hidden = game->PieceAt(0, 2, 2);
    Piece* boxed = game->PieceAt(0, 8, 6);
    EXPECT_EQ(hidden->ShownTexture(), "Hidden");
    GameSound::ClearRecord();
    game->EraseJudge(hidden, true);
    EXPECT_EQ(hidden->ShownTexture(), hidden->haiTexture);
    EXPECT_EQ(GameSound::Count("SE_gimmickcurtain"), 1);
    game->EraseJudge(hidden, true);
    EXPECT_EQ(hidden->ShownTexture(), "Hidden");
    EXPECT_EQ(GameSound::Count("SE_gimmickcurtain"), 2);
    // The neighbours at columns 4 and 8 touch both sides of this tile, so the choice is refused
    // and its face must stay covered.
    game->EraseJudge(boxed, true);
    EXPECT_EQ(game->selection.keepPiece, nullptr);
    EXPECT_EQ(boxed->ShownTexture(), "Hidden");
}

TEST_F(GameSceneTest, TimeTilesCostThreeSecondsOnEvenEraseCounts) {
    struct Case {
        std::string order;  // 'T' a time pair, 'A' an ordinary pair
        std::vector<float> costs;
    };
    // The price depends on how many pairs went before. In TT the first time pair goes at count 0
    // and costs 3, the second at 1 and is free; in ATT the time pairs go at 1 and 2, so only the
    // last one costs.
    const Case cases[] = {{"TT", {3, 0}}, {"ATT", {0, 0, 3}}, {"AAT", {0, 0, 3}}};
    for (const Case& c : cases) {
        // Four time tiles and four ordinary ones give two pairs of each kind, enough for every
        // order above. The stage needs a time limit, because without one a penalty takes nothing.
        GameController* game = OpenStarted(StageText(LooseTiles("BBBBAAAA"), "100_40_20"));
        Frames(1);
        for (size_t i = 0; i < c.order.size(); ++i) {
            const bool time = c.order[i] == 'T';
            auto [a, b] = FreePair(game, time ? HaiName::G1 : HaiName::None);
            // FreePair without a face may return the time tiles, so another pair is searched for.
            // The body runs at most once: it leaves either a pair of another face or null, which
            // the assert below reports.
            while (!time && a && a->haiName() == HaiName::G1) {
                // An ordinary pair: any face but the time tiles'.
                a = nullptr;
                // Whether a tile is free is not asked here, since LooseTiles leaves air around
                // each one. The test on a keeps the first match found.
                for (Piece* p : game->board.pieces)
                    for (Piece* q : game->board.pieces)
                        if (!a && p != q && p->acticveFlg() && q->acticveFlg() &&
                            p->haiName() == q->haiName() && p->haiName() != HaiName::G1)
                            a = p, b = q;
            }
            ASSERT_NE(a, nullptr) << c.order << " pair " << i;
            const float before = game->time();
            // Before each erase, the time tiles still on the board must already show whether the
            // next pair costs time.
            const std::string expectedLook = game->selection.eraseCount % 2 == 0 ? "G1_penalty" : "G1";
            for (Piece* p : game->board.pieces) {
                if (p->acticveFlg() && p->haiName() == HaiName::G1) {
                    EXPECT_EQ(p->ShownTexture(), expectedLook);
                }
            }
            // No frame runs between reading the time and comparing it, so the difference is the
            // penalty alone.
            game->EraseJudge(a, true);
            game->EraseJudge(b, true);
            EXPECT_NEAR(before - game->time(), c.costs[i], 1e-4f) << c.order << " pair " << i;
        }
    }
}

TEST_F(GameSceneTest, DustPairsRunAndCoverTheBoardForAWhile) {
    GameController* game = OpenStarted(StageText(LooseTiles("CCCCAAAA")));
    for (int pair = 0; pair < 2; ++pair) {
        auto [a, b] = FreePair(game, HaiName::G2);
        ASSERT_NE(a, nullptr);
        game->EraseJudge(a, true);
        game->EraseJudge(b, true);
    }
    EXPECT_EQ(GameSound::Count("SE_gimmickdust"), 2);
    EXPECT_EQ(game->selection.dustGimmick->dustRunObjectList.size(), 2u);
    Frames(50);  // the runners are across
    EXPECT_EQ(game->selection.dustGimmick->VisibleDustCount(), 2);
    EXPECT_EQ(GameSound::Count("SE_gimmickdust_2"), 2);
    // 150 frames are five more seconds, after which the dust of both pairs must have gone.
    Frames(150);
    EXPECT_EQ(game->selection.dustGimmick->VisibleDustCount(), 0);
}

TEST_F(GameSceneTest, ClockRunsOutWithBeepsAndEndsTheStageOnGivingUp) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "6_3_2"));
    GameSound::ClearRecord();
    // The 6-second limit takes about 180 frames, so 400 leaves room. Running out of time only
    // opens the dialog; the stage is not over until the player gives up.
    Until([&] { return game->items.failedConfirmPanel->timeOutDialog->activeSelf(); }, 400);
    EXPECT_FALSE(game->gameEnd);
    game->items.failedConfirmPanel->ClickGiveUp();
    EXPECT_TRUE(game->gameEnd);
    EXPECT_EQ(game->result.resultName, "timeover");
    EXPECT_EQ(GameSound::Count("SE_timecountdown1"), 5);
    EXPECT_EQ(GameSound::Count("SE_timecountdown2"), 1);
    EXPECT_EQ(game->timer.timeText->text, "0");
    EXPECT_GT(game->timer.clock.clearTime, 5.9f);
}

TEST_F(GameSceneTest, AutomaticPlayClearsOnce) {
    // These flags are static and outlast the scene; the fixture's SetUp sets them back to false
    // before the next test.
    GameController::DebugMode = true;
    GameController::DebugClearDefault = true;
    std::vector<TileSpec> tiles = LooseTiles("AAAAAAAA");
    tiles.push_back({1, 2, 3});  // a tile bridging two of the loose ones
    tiles.push_back({1, 6, 3});
    tiles.push_back({1, 2, 11});
    tiles.push_back({1, 6, 11});
    GameController* game = Open({StageText(tiles, "100_40_20")});
    eng::LogCapture log;
    Until([&] { return game->gameEnd; });
    EXPECT_EQ(game->result.resultName, "clear");
    EXPECT_EQ(game->RemainingCount(), 0);
    // Both endings are called again by hand after the stage is over. The first result must stand,
    // and the log must not gain a second clear.
    game->GameClear();
    game->GameOver(true, false);
    EXPECT_EQ(game->result.resultName, "clear");
    int clears = 0;
    // Searching backwards from position 0 matches only at the start of a message, and the
    // comparison adds 1 or 0 to the count.
    for (const auto& entry : log.Entries()) clears += entry.message.rfind("GameClear", 0) == 0;
    EXPECT_EQ(clears, 1);
}

TEST_F(GameSceneTest, StagesThatCannotBePlayedReportAnErrorWithoutACrash) {
    std::vector<TileSpec> twentyTwo;
    // Two layers of 11 make 22 tiles. They would divide into pairs, but 22 / 4 leaves 2, so an
    // even count alone is not enough.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 11; ++i) twentyTwo.push_back({d, (i / 5) * 3, (i % 5) * 4});
    struct Case {
        std::string name;
        std::vector<std::string> table;
        int number;
        std::string log;
    };
    const std::string good = StageText(LooseTiles("AAAA"));
    // The short row drops character 30. The prefix takes 4 characters and the first row 20 plus a
    // dot, so the second row starts at 25 and is left with 19 cells. The Japanese texts mean
    // "stage number out of range" and "not a multiple of 4"; a stage with no tiles gets the latter
    // too.
    const Case cases[] = {
        {"not a stage", {"garbage"}, 1, "Error"},
        {"short row", {good.substr(0, 30) + good.substr(31)}, 1, "Error"},
        {"number outside the table", {good}, 2, "ステージ番号が範囲外"},
        {"no tiles", {StageText({})}, 1, "4の倍数ではない"},
        {"22 tiles", {StageText(twentyTwo)}, 1, "4の倍数ではない"},
    };
    for (const Case& c : cases) {
        // The capture is made before the scene loads, so it holds errors logged during the build,
        // and it is new for each case, so a message from an earlier one cannot satisfy the check.
        eng::LogCapture log;
        GameController* game = Open(c.table, c.number);
        // Ten frames give the scene the chance to start after all, which the check on gameStarted
        // would then catch.
        Frames(10);
        ASSERT_NE(game, nullptr) << c.name;
        EXPECT_EQ(game->result.resultName, "error") << c.name;
        EXPECT_FALSE(game->gameStarted) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
    }
}

}  // namespace
