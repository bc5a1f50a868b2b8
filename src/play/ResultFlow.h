#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "play/PlaySeams.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
}  // namespace eng
class AdEventCustom;
class GameController;

// How a stage ends and how the player leaves it: the failure panel's opening, the result with its
// stars, records, report, backup and advertisement, the result dialog's buttons and the quit from
// the pause dialog.
class ResultFlow {
  public:
    static constexpr float resultStarTime = 0.5f;

    explicit ResultFlow(GameController& game) : game(game) {}

    // The result dialog, set by the scene builder.
    eng::Object* resultDialog = nullptr;
    eng::Image* resultFrameImage = nullptr;
    std::string resultClearSprite;
    std::string resultFailedSprite;
    eng::Text* resultStageNumberText = nullptr;
    eng::Text* resultScoreText = nullptr;
    eng::Object* resultStar1 = nullptr;
    eng::Object* resultStar2 = nullptr;
    eng::Object* resultStar3 = nullptr;
    eng::Object* resultDialogSlideButton = nullptr;
    std::vector<eng::Object*> resultSuccessObjects;
    std::vector<eng::Object*> resultFialedObjects;
    eng::Object* resultClearAnimation = nullptr;
    eng::Object* resultFailedAnimation = nullptr;
    eng::Object* resultSuccessButtonParent = nullptr;
    eng::Object* resultFailedButtonParent = nullptr;
    eng::Object* resultNextGuard = nullptr;
    eng::Object* resultCloseButton = nullptr;
    // The retry for a watched video, usable while one is ready.
    eng::Button* resultRetryAdButton = nullptr;
    eng::Ref<AdEventCustom> resultAdEvent;
    eng::Ref<AdEventCustom> quitAdEvent;

    int resultType = -1;
    std::string resultName = "none";
    bool resultDialogSlide = false;
    // Stars this play earned (set by the result), and whether the result has run to its end.
    int starsWon = 0;
    bool resultFinished = false;
    // The player has chosen to leave the stage from the pause; nothing more happens on the board.
    bool quitting = false;

    void GameClear();
    void GameOver(bool checkmate, bool timeover);
    // The failure panel for a board without a free pair, or for the time up.
    void OpenCheckmate();
    void OpenTimeover();

    // Result dialog buttons, the pause dialog's quit and the tutorial help's OK.
    void NextButton();
    void ResetButton();
    void ResetAdButton();
    void TitleButton();
    void ResultDialogSlideButton();
    // Shows a rewarded video; once it has been watched the stage starts again without a life.
    void RetryAdButton();
    // Keeps the retry-by-video button usable exactly while a video is ready.
    void RetryAdCheck();
    void ClickQuit();
    // Goes to the stage select once no fade is running (a switch asked for during a fade is dropped).
    eng::Routine LeaveAfterQuit();
    void CloseTutorialHelp();

  private:
    GameController& game;

    eng::Routine Result(bool checkmate, bool timeover);
    eng::Routine UpdateStar(eng::Object* starImage);
    void ReportResult(bool checkmate, bool timeover, int oldStar);
    PlaySeams::StageReport Report(int result, int oldStar, int getStar) const;
    bool NextStageBlocked() const;
    // Counts the game in the stage statistics, or in the daily record while the daily is played.
    void RecordStatistics(bool cleared, int secondsLeft);
    void LogEnd(bool timeover, bool checkmate);
};
