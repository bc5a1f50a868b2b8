/*
 * Loads the game scene on chosen stages and checks the tutorial window through both of its
 * entrances: opening by itself before a stage starts, and opening from the pause dialog. In the
 * first case the window holds the start back until OK is clicked; in the second it is a browser
 * with page buttons and a close button. Both tests go through OpenStage, so saved stars and
 * language are set before it is called.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"

#include <optional>
#include <string>
#include <vector>

#include "board/StageData.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/HelpWindow.h"
#include "play/PauseDialog.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace {

using gamescene::LooseTiles;
using gamescene::StageText;

class HelpWindowTest : public gamescene::GameSceneTest {
  protected:
    // Opens a stage of that number with the tutorial pages in place and waits for its reveal.
    GameController* OpenStage(int number) {
        // Fills the table with as many copies of one small stage as the number asked for, so stage
        // 52 exists as the last of 52 entries.
        StageData::Replace(
            std::vector<std::string>(static_cast<size_t>(number), StageText(LooseTiles("AAAA"))));
        GameController::SetStageNumber(number);
        engine.scenes().LoadSceneNow("Game");
        GameController* game = GameController::Instance();
        Until([&] { return game->gameStarted; });
        Frames(2);
        return game;
    }
    // A null object counts as not shown, so an EXPECT_FALSE on this also passes when the object
    // does not exist.
    static bool Shown(eng::Object* object) { return object && object->activeSelf(); }
};

TEST_F(HelpWindowTest, AnEarlyStageWithoutAStarShowsItsPageOnceBeforeItStarts) {
    struct Case {
        int stage;
        int star;
        std::optional<int> page;
    };
    // The two rows for stage 21 differ only in the star, which alone keeps page 9 away.
    const Case cases[] = {{1, 0, 1},  {8, 0, 6},  {21, 0, 9},           {21, 1, std::nullopt},
                          {36, 0, 7}, {52, 0, 8}, {5, 0, std::nullopt}, {53, 0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " star " + std::to_string(c.star));
        // Each row gets an empty store before its star is written, so a star from one row cannot
        // hide the page in a later one.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        GameSound::ClearRecord();
        if (c.star) SaveData::SetStar(c.stage, c.star);
        GameController* game = OpenStage(c.stage);
        HelpWindow* help = game->helpWindow;
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Shown(help->dialog->object()), c.page.has_value());
        if (!c.page) {
            EXPECT_EQ(GameSound::Count("SE_start"), 1) << "the stage starts at once";
            continue;
        }
        EXPECT_EQ(help->page, *c.page);
        // Pages count from 1 and sprites from 0: page 6 is sprite 5.
        EXPECT_EQ(help->helpImage->sprite, help->helpSpritesJp[static_cast<size_t>(*c.page - 1)]);
        EXPECT_TRUE(Shown(help->okButton));
        EXPECT_FALSE(Shown(help->closeButton));
        EXPECT_FALSE(Shown(help->pageObject));
        EXPECT_TRUE(Shown(game->board.resultWall)) << "the start waits for the player";
        EXPECT_EQ(GameSound::Count("SE_start"), 0);
        help->ClickOK();
        EXPECT_FALSE(Shown(help->dialog->object()));
        EXPECT_FALSE(Shown(game->board.resultWall));
        EXPECT_EQ(GameSound::Count("SE_start"), 1);
    }
}

TEST_F(HelpWindowTest, FromThePauseEveryPageCanBeTurnedToInTheChosenLanguage) {
    // With a star on the stage the window should not come up by itself, leaving the pause dialog
    // to open it.
    SaveData::SetStar(10, 1);
    SaveData::SetLanguage(1);
    GameController* game = OpenStage(10);
    HelpWindow* help = game->helpWindow;
    game->pauseDialog->ClickHelp();
    ASSERT_TRUE(Shown(help->dialog->object()));
    EXPECT_FALSE(Shown(help->okButton));
    EXPECT_TRUE(Shown(help->closeButton));
    EXPECT_TRUE(Shown(help->pageObject));
    EXPECT_FALSE(Shown(help->debugObjects.front())) << "only the developer build shows its extras";
    EXPECT_EQ(help->pageText->text, "1/9");
    EXPECT_EQ(help->helpImage->sprite, help->helpSpritesKr[0]);
    EXPECT_FALSE(Shown(help->leftPageButton));
    EXPECT_TRUE(Shown(help->rightPageButton));

    help->ClickPage(-1);
    EXPECT_EQ(help->page, 1) << "no page before the first";
    // Eight turns lead from page 1 to page 9; the other four press against the end and must change
    // nothing.
    for (int i = 0; i < 12; ++i) help->ClickPage(1);
    EXPECT_EQ(help->page, 9);
    EXPECT_EQ(help->pageText->text, "9/9");
    EXPECT_EQ(help->helpImage->sprite, help->helpSpritesKr[8]);
    EXPECT_TRUE(Shown(help->leftPageButton));
    EXPECT_FALSE(Shown(help->rightPageButton));
}

}  // namespace
