/*
 * Ties the parts of the play scene together: it seeds their random numbers, starts the board's
 * loading and steps them each frame. Awake seeds, hooks into the renderer and publishes readable
 * values; Start launches the loading routine; Update does nothing until the board reports its
 * stage read. From then on input, selection, clock, items, undo and guard are stepped in a fixed
 * order, followed by the work that editing shares with play. The pause rules at the end decide
 * when the back key may open the pause dialog.
 */
#include "play/GameController.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "uikit/AdjustAspect.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "play/BoardArt.h"
#include "play/BoardTheme.h"
#include "play/DailyStage.h"
#include "play/GameSound.h"
#include "play/PauseDialog.h"
#include "play/PictureQuad.h"
#include "play/Piece.h"
#include "play/RabbitRunner.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"

namespace {

constexpr int kQuitDelayFrames = 5;

}  // namespace

int GameController::StageNumber() {
    // The number is worked out once and then kept, so a stage cleared later does not change it by
    // itself.
    if (stageNumber < 1) {
        stageNumber = SaveData::GetLastClearStage();
        // Nothing cleared yet: the first stage.
        if (stageNumber < 1) stageNumber = 1;
    }
    return stageNumber;
}

std::string GameController::FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

void GameController::Awake() {
    instance = this;
    shuffleRandom.Seed(eng::Random::Shared().NextUInt());
    pickRandom.Seed(eng::Random::Shared().NextUInt());
    // Not reseeded for the daily stage below, so the sounds still vary between runs of the same
    // deal.
    soundRandom.Seed(eng::Random::Shared().NextUInt());
    // The day's deal is the same on every device: its faces come from the day's seed alone.
    if (DailyStage::Active()) {
        const DailyDeal deal = DailyStage::Deal();
        shuffleRandom.Seed(deal.seed);
        // Puts the day's seed in the upper half, so a seed of 1 gives 0x100009E37. The picks thus
        // depend on the day but start from another seed than the shuffle. The cast comes first so
        // that the shift is done in 64 bits.
        pickRandom.Seed(static_cast<uint64_t>(deal.seed) << 32 | 0x9E37u);
    }
    autoPlayer.debugClear = DebugClearDefault;
    // The hook holds this controller's pointer, so OnDestroy must remove it before the object goes
    // away.
    frameStartHook = eng::RenderSystem::AddFrameStartHook([this] { board.ApplyArt(); });
    Publish();
}

void GameController::OnDestroy() {
    // Another controller may have set itself as the instance in its own Awake; that one must stay.
    if (instance == this) instance = nullptr;
    eng::RenderSystem::RemoveFrameStartHook(frameStartHook);
}

// Each entry pairs a name with a function, so a value is worked out when it is asked for and not
// when it is published. Those that capture the controller must not be called after it is gone.
void GameController::Publish() {
    published.emplace_back(
        "stage", [] { return std::to_string(StageNumber()); }, true);
    published.emplace_back(
        "result", [this] { return result.resultName; }, true);
    published.emplace_back(
        "stars",
        [this] {
            // Stays 0 until the game has ended with result type 0; then the stars follow from the
            // time left.
            return std::to_string(gameEnd && result.resultType == 0 ? board.masterStage.StarsFor(time()) : 0);
        },
        true);
    published.emplace_back(
        "thinkCount", [this] { return std::to_string(board.thinkCount); }, true);
    // Counted from the board and not from the erases, so a pair put back lowers it again: 144
    // tiles with 100 remaining gives 44.
    published.emplace_back(
        "erased", [this] { return std::to_string(board.infPieceNum - board.RemainingCount()); }, true);
    published.emplace_back(
        "timeLeft", [this] { return FormatSeconds(time()); }, true);
    published.emplace_back("game.deleteBlock", [this] { return std::to_string(selection.deleteBlock); });
    published.emplace_back("game.gameStarted", [this] { return gameStarted ? "true" : "false"; });
    published.emplace_back("game.eraseCount", [this] { return std::to_string(selection.eraseCount); });
    published.emplace_back("game.tiles", [this] { return std::to_string(board.infPieceNum); });
    published.emplace_back("game.selected", [this] {
        return selection.keepPiece ? std::to_string(selection.keepPiece->tileIndex) : std::string("none");
    });
    published.emplace_back("game.zoom", [this] { return FormatSeconds(gestures.zoom.zoom()); });
    published.emplace_back("game.shift", [this] {
        char text[48];
        std::snprintf(text, sizeof text, "%.2f %.2f", gestures.zoom.shift().x, gestures.zoom.shift().y);
        return std::string(text);
    });
    published.emplace_back("daily.date", [] {
        return DailyStage::Active() ? DailyDeal::DateText(DailyStage::Deal().day) : std::string("none");
    });
    published.emplace_back("daily.stage", [] { return std::to_string(DailyStage::Deal().stage); });
    // The faces as dealt, in board order: two boards with the same text hold the same deal.
    published.emplace_back("game.faces", [this] {
        std::string faces;
        for (Piece* piece : board.pieces)
            faces += (faces.empty() ? "" : ",") + std::string(HaiNameText(piece->haiName()));
        return faces;
    });
    undo.Publish();
    guard.Publish();
    // The look the board is drawn in: the atlas held (none before the first frame drawn) and the table.
    published.emplace_back("game.faceSet", [] {
        const std::string& atlas = BoardArt::Shared().LoadedAtlas();
        if (atlas.empty()) return std::string("none");
        // Judged by the name of the atlas actually loaded, so a changed setting shows here only
        // once its atlas is in.
        return std::string(atlas.find("Contrast") != std::string::npos ? "contrast" : "classic");
    });
    published.emplace_back("game.largeFaces", [] {
        const std::string& atlas = BoardArt::Shared().LoadedAtlas();
        if (atlas.empty()) return std::string("none");
        return std::string(atlas.find("Large") != std::string::npos ? "true" : "false");
    });
    published.emplace_back("game.table", [this] {
        // Either the background or its picture may be missing, which reads as "none". A picture
        // other than the navy one counts as green.
        auto* quad =
            board.backgroundObject ? board.backgroundObject->GetComponentInChildren<PictureQuad>() : nullptr;
        if (!quad) return std::string("none");
        return std::string(quad->picture == BoardTheme::TablePicture(BoardTheme::Table::Navy) ? "navy"
                                                                                              : "green");
    });
}

void GameController::Start() {
    // Loading runs as a routine that may outlast this call; stageReaded is what tells Update that
    // the board can be used.
    StartRoutine(board.FileRead());
    items.ItemCheck();
    if (DebugMode) StartRoutine(autoPlayer.DebugClear());
    eng::Input::SetMultiTouchEnabled(true);
    items.SetUI();
    if (EditMode) UseTheWholeScreen();
    // Asks for the music only when another track was noted, so it is not started over when the
    // name already matches.
    if (NowBGM != "BGM_game") {
        NowBGM = "BGM_game";
        GameSound::PlayBgm(NowBGM);
    }
    if (rabbitRunner) rabbitRunner->ResetCount();
}

// The editor wants every pixel: no bars around the board.
void GameController::UseTheWholeScreen() {
    // The rectangle is in fractions of the screen, so 0, 0, 1, 1 covers all of it. Without a
    // camera nothing changes.
    eng::Camera* camera = board.camera3D;
    if (!camera) return;
    if (auto* aspect = camera->object()->GetComponent<AdjustAspect>()) eng::Object::Destroy(aspect);
    camera->rect = eng::ViewportRect{0.f, 0.f, 1.f, 1.f};
}

void GameController::Update() {
    if (!board.stageReaded) return;
    // While editing, the play parts stand still: no gestures, selection, countdown or undo. In
    // play the gestures are stepped before the selection, which therefore works with this frame's
    // zoom and shift.
    if (!EditMode) {
        gestures.Step();
        selection.GameTouchCheck();
        timer.GameTimeCheck();
        items.GameItemCheck();
        undo.Step();
        guard.Step();
    }
    // Unscaled time, so it keeps adding up while the game's time scale is 0.
    playTime += eng::Time::unscaledDeltaTime();
    items.ItemCheck();
    CheckAnimation();
    PauseCheck();
    if (gameEnd) result.RetryAdCheck();
    // A headless run waits for the result to finish, so its records are written before it quits.
    if (result.resultFinished || !board.stageError.empty()) {
        // The counter moves only when quitting is wanted, and comparing for equality asks for the
        // quit once, on the fifth such frame.
        if (QuitWhenEnded && ++framesSinceEnd == kQuitDelayFrames) eng::Application::Quit();
    }
    // Comes last, after the other parts have made their changes for this frame.
    resume.Update();
}

void GameController::CheckAnimation() {
    if (rabbitRunner) rabbitRunner->CheckAnimation(eng::Time::deltaTime());
}

bool GameController::PlayHeld() const {
    // Looks at the parents too, so an active object under a hidden one does not hold play.
    auto shown = [](const eng::Object* object) { return object && object->activeInHierarchy(); };
    return timer.stopTimeCount() || DialogOpenClose::GetOpenedDialogNum() > 0 || shown(board.resultWall) ||
           shown(items.itemShuffleFailedDialog) || LoadingPanel::IsLoading();
}

bool GameController::CanPause() const {
    // One open dialog is enough to refuse, so the back key cannot put the pause dialog on top of
    // another. An item in use, a stopped clock and a stage that has ended or is being left refuse
    // it as well.
    return !gameEnd && !result.quitting && DialogOpenClose::GetOpenedDialogNum() == 0 && !stopTimeCount() &&
           !itemUsing;
}

void GameController::PauseCheck() {
    if (eng::Input::GetBackKeyDown() && pauseDialog && CanPause()) pauseDialog->Open();
}
