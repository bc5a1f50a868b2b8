#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/BoardModel.h"
#include "board/HaiInfo.h"
#include "board/MstStage.h"
#include "engine/core/Component.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Random.h"
#include "flags/GameFlags.h"
#include "play/AutoPlayer.h"
#include "play/BoardGestures.h"
#include "play/GameClock.h"
#include "play/ItemUse.h"
#include "play/PairUndo.h"
#include "play/ResultFlow.h"
#include "play/ShuffleShow.h"
#include "play/StageBoard.h"
#include "play/StageResume.h"
#include "play/StageTimer.h"
#include "play/TileSelection.h"
#include "play/WinnabilityGuard.h"

class HelpWindow;
class PauseDialog;
class Piece;
class RabbitRunner;

// The Game scene's centre of play: it owns the parts of a stage (the board, the selection, the clock,
// the items, the result and the automatic play), starts them at the scene's creation, steps them each
// frame in a fixed order, and holds the flags every part reads.
class GameController : public eng::Component {
  public:
    using MstStage = ::MstStage;
    using HaiInfo = ::HaiInfo;

    static constexpr int SlotSize = BoardSize::SlotSize;
    static constexpr int MassSize = BoardSize::MassSize;
    static constexpr int DanSize = BoardSize::DanSize;
    static constexpr int HaiMax = BoardSize::HaiMax;
    static constexpr int HaiMaxSmall = BoardSize::HaiMaxSmall;
    static constexpr float ScaleX = 0.415f;
    static constexpr float ScaleZ = 0.56f;
    static constexpr float ScaleY = 0.305f;
    static constexpr int centerIndex = 9;
    static constexpr float gimmickTime = GameClock::gimmickTime;
    static constexpr float gaugeChahgeTime = GameClock::gaugeChahgeTime;
    static constexpr int countDownTime = GameClock::countDownTime;
    static constexpr float hintTime = ItemUse::hintTime;
    static constexpr float stopTime = ItemUse::stopTime;
    static constexpr float resultStarTime = ResultFlow::resultStarTime;
    static inline const glm::vec3 ParentMove{10000.0f, 10000.0f, 10000.0f};

    // The run-wide switches, under the names the rest of the game knows them by (see GameFlags).
    static inline bool& DebugMode = GameFlags::DebugMode;
    static inline bool& EditMode = GameFlags::EditMode;
    static inline bool& CheatSameFlg = GameFlags::CheatSameFlg;
    static inline bool& DebugRandomPieceFlg = GameFlags::DebugRandomPieceFlg;
    static inline bool& AutoClearTestAll = GameFlags::AutoClearTestAll;
    static inline std::string& NowBGM = GameFlags::NowBGM;
    static inline bool& DebugClearDefault = GameFlags::DebugClearDefault;
    static inline bool& QuitWhenEnded = GameFlags::QuitWhenEnded;
    // The parsed stage table, read once for the whole run.
    static inline std::vector<MstStage> masterStageList;

    static int StageNumber();
    static void SetStageNumber(int value) { stageNumber = value; }
    // The Game scene's controller, or null when the current scene has none.
    static GameController* Instance() { return instance; }
    // Seconds as the summary and the logs write them: two decimals.
    static std::string FormatSeconds(float seconds);

    // The parts of a stage.
    StageBoard board{*this};
    TileSelection selection{*this};
    StageTimer timer{*this};
    ItemUse items{*this};
    ShuffleShow shuffleShow{*this};
    ResultFlow result{*this};
    AutoPlayer autoPlayer{*this};
    PairUndo undo{*this};
    WinnabilityGuard guard{*this};
    BoardGestures gestures{*this};
    StageResume resume{*this};

    // Scene references that several parts use, set by the scene builder.
    HelpWindow* helpWindow = nullptr;
    PauseDialog* pauseDialog = nullptr;
    RabbitRunner* rabbitRunner = nullptr;
    // Counts a result (0 clear, 1 failure) for the "do you enjoy the game?" question and opens it when due;
    // true when it opened. Set by the scene that owns the dialog.
    std::function<bool(int)> rateCheck;

    // The flags of play every part reads.
    bool gameStarted = false;
    bool gameEnd = false;
    bool itemUsing = false;
    bool isEffect = false;
    bool checkmateChecking = false;
    float playTime = 0.0f;

    // The draws of the deal, of the shuffle's show and of the automatic play share one sequence.
    eng::Random shuffleRandom{1};
    eng::Random pickRandom{2};
    eng::Random soundRandom{3};

    float time() const { return timer.clock.time; }
    bool stopTimeCount() const { return timer.stopTimeCount(); }
    // True while play is not possible: a dialog, the tutorial page, the start gift, the failure panel, the
    // shuffle's failed dialog, the wall in front of the board or an advertisement's cover is up. The clock
    // and the item timers stand still meanwhile and go on from where they stood.
    bool PlayHeld() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the scene's other components call.
    void UsePieceCheck() { selection.UsePieceCheck(); }
    void EraseJudge(Piece* tempPiece, bool gameErased) { selection.EraseJudge(tempPiece, gameErased); }
    Piece* PieceAt(int dan, int z, int x) const { return board.PieceAt(dan, z, x); }
    int RemainingCount() const { return board.RemainingCount(); }
    void UseItemShuffle(bool stock) { items.UseItemShuffle(stock); }
    void UseItemHint() { items.UseItemHint(); }
    void UseItemStop() { items.UseItemStop(); }
    void ShuffleEffectEnd1(eng::Object* dummy) { shuffleShow.ShuffleEffectEnd1(dummy); }
    void ContinueShuffleAction() { items.ContinueShuffleAction(); }
    void ContinueTimeAction(int id, float seconds) { items.ContinueTimeAction(id, seconds); }
    void StartRewardSet(bool gift, int itemType) { items.StartRewardSet(gift, itemType); }
    void GameClear() { result.GameClear(); }
    void GameOver(bool checkmate, bool timeover) { result.GameOver(checkmate, timeover); }
    void ClickQuit() { result.ClickQuit(); }
    void CloseTutorialHelp() { result.CloseTutorialHelp(); }
    // Whether the back key may open the pause dialog now.
    bool CanPause() const;

  private:
    static inline int stageNumber = 0;
    static inline GameController* instance = nullptr;

    std::vector<eng::NamedValueScope> published;
    int frameStartHook = 0;
    int framesSinceEnd = 0;

    void PauseCheck();
    void CheckAnimation();
    void UseTheWholeScreen();
    void Publish();
};
