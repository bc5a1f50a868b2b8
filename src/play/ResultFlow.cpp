/*
 * Carries a stage from its end to the next scene. GameClear and GameOver set resultType and start
 * the Result routine, which shuts the board, waits, books life, stars and statistics, shows the
 * dialog, reports, and then pops up the stars one after another. ClickQuit is the other way out:
 * it books a loss, sends its own report and shows an advertisement before going to the stage
 * select. The two paths shut each other out through game.gameEnd and quitting. The next, retry and
 * title buttons leave through a SceneChange fade, to the same scene again or to the stage select.
 */
#include "play/ResultFlow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdEventCustom.h"
#include "ads/AdPlaces.h"
#include "ads/AdVideo.h"
#include "board/StageData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/DailyStage.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/PauseDialog.h"
#include "play/Piece.h"
#include "progress/LifeManager.h"
#include "save/DailyRecord.h"
#include "save/PlayStatistics.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "uikit/Ease.h"
#include "uikit/FadeInOut.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneName.h"

namespace {

// Accepts null, so a scene may leave out a reference without a check at each call.
void SetActive(eng::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Ignored before the stage has started and again once Result has set gameEnd. resultType has to be
// set before the routine starts, because Result and LogEnd choose their branch by it.
void ResultFlow::GameClear() {
    if (!game.gameStarted || game.gameEnd || quitting) return;
    resultType = 0;
    game.StartRoutine(Result(false, false));
}

void ResultFlow::GameOver(bool checkmate, bool timeover) {
    // A stage being left after a quit has been reported already; it has no result of its own.
    if (!game.gameStarted || game.gameEnd || quitting) return;
    // The two flags only tell why the stage was lost; this value is what makes it a loss.
    resultType = 1;
    game.StartRoutine(Result(checkmate, timeover));
}

// After the first wait everything up to the report runs without another wait, so no frame passes
// between booking the life, the stars and the statistics and showing the dialog.
eng::Routine ResultFlow::Result(bool checkmate, bool timeover) {
    game.gameEnd = true;
    eng::Log::Info("リザルト");
    // A reference to the selection's own pointer, so setting it to null below clears the selection
    // itself and not a local copy.
    Piece*& keepPiece = game.selection.keepPiece;
    if (keepPiece) keepPiece->KeepSet(false);
    keepPiece = nullptr;
    LogEnd(timeover, checkmate);
    SetActive(game.board.resultWall, true);
    // Hidden until the dialog is shown, as there is nothing to slide away during the wait.
    SetActive(resultCloseButton, false);
    const bool cleared = resultType == 0;
    for (eng::Object* o : cleared ? resultSuccessObjects : resultFialedObjects) SetActive(o, true);
    // Runs after the list to show, so an object that stands in both lists ends up hidden.
    for (eng::Object* o : cleared ? resultFialedObjects : resultSuccessObjects) SetActive(o, false);
    SetActive(resultSuccessButtonParent, cleared);
    SetActive(resultFailedButtonParent, !cleared);
    eng::Object* animation = cleared ? resultClearAnimation : resultFailedAnimation;
    co_await eng::WaitGameSeconds(cleared ? 1.0f : 1.5f);
    // gameEnd can be taken back during the wait. The routine then stops before any life, star or
    // record is touched.
    if (!game.gameEnd) co_return;

    const int stage = GameController::StageNumber();
    starsWon = 0;
    // Has to be read before SetStar below, or the report could not tell what this play added.
    const int oldStar = SaveData::GetStar(stage);
    // The kept board goes before the records are written: a kill between the two never hands out the
    // clear's life twice.
    game.resume.Drop();
    // Cuts off the fraction and adds one: 41.2 seconds left are shown as 42. The statistics get
    // this same figure, while Report rounds the time and sends 41.
    const int score = static_cast<int>(game.time()) + 1;
    // The daily took no life and gives no stars: its clear goes to its record alone.
    const bool daily = DailyStage::Active();
    // For a loss or the daily starsWon stays 0, so the star loop at the end shows nothing.
    if (cleared && !daily) {
        starsWon = game.board.masterStage.StarsFor(game.time());
        SaveData::AddLife(1);
        SaveData::SetStar(stage, starsWon);
    }
    RecordStatistics(cleared, score);
    if (resultScoreText) resultScoreText->text = std::to_string(score);
    if (resultStageNumberText) resultStageNumberText->text = DailyStage::BoardName(stage);
    SetActive(resultDialog, true);
    SetActive(resultDialogSlideButton, true);
    // The cross slides the dialog away like the arrow, so the board can be seen.
    SetActive(resultCloseButton, true);
    RetryAdCheck();
    if (cleared) {
        GameSound::PlaySe("ME_success", true, 0.1f);
        if (resultFrameImage) resultFrameImage->sprite = resultClearSprite;
    } else {
        GameSound::StopBgm();
        GameFlags::NowBGM = "";
        GameSound::PlaySe("ME_failed");
        if (resultFrameImage) resultFrameImage->sprite = resultFailedSprite;
    }
    // Sent after the stars and statistics are booked, since it also saves and reads the star
    // total.
    ReportResult(checkmate, timeover, oldStar);

    // The guard covers the next button after a loss, and also after a clear when there is no
    // further stage to go to.
    if (!cleared || NextStageBlocked()) SetActive(resultNextGuard, true);
    co_await eng::WaitGameSeconds(0.5f);
    SetActive(animation, true);
    if (cleared) {
        eng::Object* stars[3] = {resultStar1, resultStar2, resultStar3};
        // starsWon indexes the three star objects, so StarsFor must not give more than 3. Awaiting
        // each star makes it finish growing before the next sound and star begin.
        for (int i = 0; i < starsWon; ++i) {
            GameSound::PlaySe("SE_resultstar");
            co_await UpdateStar(stars[i]);
        }
    }
    // Set last, after the final star has reached its full size.
    resultFinished = true;
}

void ResultFlow::LogEnd(bool timeover, bool checkmate) {
    const std::string stage = std::to_string(GameController::StageNumber());
    if (resultType == 0) {
        resultName = "clear";
        eng::Log::Info("GameClear: stage " + stage + " stars " +
                       std::to_string(game.board.masterStage.StarsFor(game.time())) + " time " +
                       GameController::FormatSeconds(game.time()));
    } else {
        // Time up is asked first, then the missing pair; a loss with neither flag is plain
        // "failed".
        resultName = timeover ? "timeover" : checkmate ? "checkmate" : "failed";
        eng::Log::Info("GameOver: stage " + stage + " checkmate " + (checkmate ? "True" : "False") +
                       " timeover " + (timeover ? "True" : "False"));
    }
}

// Builds the report from the state at the moment of the call. In Result that is after SetStar, so
// allStar is read with this play already booked.
PlaySeams::StageReport ResultFlow::Report(int result, int oldStar, int getStar) const {
    const ItemUse& items = game.items;
    PlaySeams::StageReport report;
    report.stageId = GameController::StageNumber();
    report.result = result;
    // Rounds to the nearest whole second and, in the default rounding mode, a half to the even
    // one: 41.5 and 42.5 both give 42.
    report.remainTime = static_cast<int>(std::nearbyint(game.time()));
    report.clearTime = static_cast<int>(std::nearbyint(game.timer.clock.clearTime));
    report.deleteBlock = game.selection.deleteBlock;
    report.oldStar = oldStar;
    report.getStar = getStar;
    report.allStar = SaveData::GetAllStar();
    report.useItem = {items.useItemCount1, items.useItemCount2, items.useItemCount3};
    report.useContinue = {items.useContinue1, items.useContinue2, items.useContinue3};
    report.debug = GameFlags::DebugMode ? 1 : 0;
    return report;
}

void ResultFlow::ReportResult(bool checkmate, bool timeover, int oldStar) {
    // An exception from any step here is logged and goes no further, so Result still plays its
    // animation and stars. The steps after the failing one are skipped.
    try {
        PlaySeams& seams = PlaySeams::Current();
        // A clear goes out as 0 because both flags are false; ClickQuit sends 3 for a stage that
        // was left.
        const int result = checkmate ? 1 : timeover ? 2 : 0;
        // The stage history and its analytics count stages; the daily is not one of them.
        if (!DailyStage::Active())
            seams.insertStage(Report(result, oldStar, std::max(0, starsWon - oldStar)));
        SaveManager::Save(false);
        // rateCheck may be unset. When it says that it opened something, the advertisement is left
        // out, so the two do not come up together.
        const bool rateOpened = game.rateCheck && game.rateCheck(resultType);
        if (!rateOpened && SaveData::GetLastClearStage() >= SaveData::InterstitialStageNumber()) {
            AdEventCustom* ad = AdPlaces::Interstitial(resultAdEvent, game.object(), AdPlaces::ResultSpot);
            ad->LoadInterstitial();
            ad->ShowInterstitial(nullptr);
        }
    } catch (...) {
        eng::Log::Info("送信エラー");
    }
}

// The seconds left are the result's own figure (the score it shows).
void ResultFlow::RecordStatistics(bool cleared, int secondsLeft) {
    // The daily is booked under its day and returns here, which keeps it out of the statistics
    // kept by stage number.
    if (DailyStage::Active()) {
        const int day = DailyStage::Deal().day;
        if (cleared) {
            DailyRecord::RecordClear(day, secondsLeft);
        } else {
            DailyRecord::RecordLoss(day);
        }
        return;
    }
    const int stage = GameController::StageNumber();
    if (cleared) {
        PlayStatistics::RecordClear(stage, secondsLeft);
    } else {
        PlayStatistics::RecordLoss(stage);
    }
}

// Blocked in the daily, past the last stage, or when the seam calls the next stage locked. With a
// STAGE_MAX of 100, stage 100 asks for 101 and is blocked before the lock is asked.
bool ResultFlow::NextStageBlocked() const {
    if (DailyStage::Active()) return true;
    const int next = GameController::StageNumber() + 1;
    if (StageData::STAGE_MAX() < next) return true;
    return PlaySeams::Current().stageLocked(next);
}

eng::Routine ResultFlow::UpdateStar(eng::Object* starImage) {
    if (!starImage) co_return;
    starImage->SetActive(true);
    // Set to nothing before the first wait, so the star is not seen at full size for a frame.
    starImage->transform().SetLocalScale(glm::vec3(0.0f));
    float t = 0.0f;
    while (t < resultStarTime) {
        co_await eng::NextFrame();
        t += eng::Time::deltaTime();
        // The factor 2 turns the 0.5 seconds of resultStarTime into the range 0 to 1: at 0.25
        // seconds the curve is read at 0.5. Change both together.
        starImage->transform().SetLocalScale(glm::vec3(Ease::OutBack(0.0f, 1.0f, t * 2.0f)));
    }
    // The last frame can run past the end, for example 0.52 seconds reading the curve at 1.04, so
    // the exact size is set here.
    starImage->transform().SetLocalScale(glm::vec3(1.0f));
}

// ---------------------------------------------------------------- leaving the stage

void ResultFlow::NextButton() {
    // Without a life the purchase opens and the stage number stays as it was. With one life left
    // the stage is entered and the count drops to 0.
    if (SaveData::GetLife() <= 0) {
        LifeManager::OpenBuy();
        return;
    }
    GameFlags::CheatSameFlg = false;
    SaveData::AddLife(-1);
    // Must be set before the fade, since the same scene is loaded again and this number is all
    // that moves it on.
    GameController::SetStageNumber(GameController::StageNumber() + 1);
    SceneChange::FadeInOut(eng::Engine::Current()->scenes().activeSceneName());
}

void ResultFlow::ResetButton() {
    // The daily is played again as often as the player likes, for nothing.
    if (DailyStage::Active()) {
        ResetAdButton();
        return;
    }
    if (SaveData::GetLife() <= 0) {
        LifeManager::OpenBuy();
        return;
    }
    GameFlags::CheatSameFlg = false;
    SaveData::AddLife(-1);
    SceneChange::FadeInOut(eng::Engine::Current()->scenes().activeSceneName());
}

// Starts the stage again without touching the lives; both the daily's retry and the watched video
// end here.
void ResultFlow::ResetAdButton() {
    GameFlags::CheatSameFlg = false;
    SceneChange::FadeInOut(eng::Engine::Current()->scenes().activeSceneName());
}

void ResultFlow::TitleButton() {
    GameFlags::CheatSameFlg = false;
    // Leaving the board ends the daily: the stage select's boards are the player's stages.
    DailyStage::Finish();
    SceneChange::FadeInOut(SceneName::ToString(SceneName::Name::StageSelect));
}

void ResultFlow::ResultDialogSlideButton() {
    const bool wasSlid = resultDialogSlide;
    // The dialog is moved far off the screen and stays active. The second press puts it at local
    // zero, so that has to be its resting place.
    resultDialogSlide = !resultDialogSlide;
    if (resultDialog)
        resultDialog->transform().SetLocalPosition(wasSlid ? glm::vec3(0.0f)
                                                           : glm::vec3(0.0f, 10000.0f, 0.0f));
}

void ResultFlow::RetryAdButton() {
    AdVideo::ShowAd(
        [] {
            // The controller is looked up when the video reports back, not captured now, so the
            // call does nothing if there is no controller by then.
            if (GameController* controller = GameController::Instance()) controller->result.ResetAdButton();
        },
        AdVideo::VideoType::Life);
}

void ResultFlow::RetryAdCheck() {
    if (!resultRetryAdButton) return;
    const AdVideo* video = AdVideo::Instance();
    // Without an AdVideo instance the button counts as not ready and is switched off.
    const bool ready = video && video->adReady;
    if (resultRetryAdButton->IsInteractable() != ready) resultRetryAdButton->SetInteractable(ready);
}

void ResultFlow::ClickQuit() {
    // One quit, one report: the pause goes at once and the wall holds the board while the stage is left.
    if (quitting || game.gameEnd) return;
    // Set before anything else, so a second press, or a clear or loss arriving while the
    // advertisement is up, is turned away by the guards.
    quitting = true;
    game.resume.Drop();
    if (game.pauseDialog) game.pauseDialog->object()->SetActive(false);
    SetActive(game.board.resultWall, true);
    // A stage left from the pause is a game played and not cleared.
    RecordStatistics(false, 0);
    if (!DailyStage::Active())
        PlaySeams::Current().insertStage(Report(3, SaveData::GetStar(GameController::StageNumber()), 0));
    AdEventCustom* ad = AdPlaces::Interstitial(quitAdEvent, game.object(), AdPlaces::StageQuitSpot);
    ad->LoadInterstitial();
    // Leaving hangs on this callback: LeaveAfterQuit is started from here and not from ClickQuit
    // itself.
    ad->ShowInterstitial([] {
        if (GameController* controller = GameController::Instance())
            controller->StartRoutine(controller->result.LeaveAfterQuit());
    });
}

eng::Routine ResultFlow::LeaveAfterQuit() {
    while (SceneChangeEffect::FadeInOut::IsActive()) co_await eng::NextFrame();
    TitleButton();
}

void ResultFlow::CloseTutorialHelp() {
    game.board.StartStage();
}

// Without a failure panel (a bare scene) a stage without a free pair or without time ends at once.
void ResultFlow::OpenCheckmate() {
    eng::Log::Info("手詰まり");
    if (FailedConfirmPanel* panel = game.items.failedConfirmPanel) {
        panel->OpenCheckmate();
    } else {
        GameOver(true, false);
    }
}

void ResultFlow::OpenTimeover() {
    eng::Log::Info("時間切れ");
    if (FailedConfirmPanel* panel = game.items.failedConfirmPanel) {
        panel->OpenTimeover();
    } else {
        GameOver(false, true);
    }
}
