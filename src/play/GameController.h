#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/BoardModel.h"
#include "board/FaceSearch.h"
#include "board/HaiInfo.h"
#include "board/MstStage.h"
#include "flags/GameFlags.h"
#include "play/GameClock.h"
#include "play/PlaySeams.h"
#include "engine/core/Component.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Button;
class Camera;
class CanvasGroup;
class Image;
class Object;
class Text;
}  // namespace eng
class AnimationEffect;
class DiamondExchangeManager;
class DustGimmick;
class FailedConfirmPanel;
class HelpWindow;
class PauseDialog;
class StartVideoReward;
class Piece;
class RabbitRunner;
class AdEventCustom;
class Slot;

// The Game scene's centre of play: it reads the stage, builds the board, deals the faces and proves
// them clearable, reveals the board, then each frame takes taps, runs the clock and the decorations,
// and ends the stage with a clear or a failure.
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

    // Scene references, set by the scene builder.
    eng::Camera* camera3D = nullptr;
    eng::Object* pieceOriginal = nullptr;
    eng::Object* slotOriginal = nullptr;
    eng::Object* scaleObject = nullptr;
    eng::Object* stageLoadingObject = nullptr;
    eng::Object* startAnimation = nullptr;
    eng::Object* resultWall = nullptr;
    eng::Object* bucketGimmickObject = nullptr;
    eng::Object* effect3dEraseNormal = nullptr;
    eng::Object* backgroundObject = nullptr;
    eng::Text* timeText = nullptr;
    eng::Image* starGauge = nullptr;
    std::array<eng::Image*, 3> starImageList{};
    std::array<eng::Object*, 3> starMarkerList{};
    std::string timeGaugeSprite1;
    std::string timeGaugeSprite2;
    std::array<std::string, 2> starSpriteList;
    std::string hideHaiTexture = "Hidden";
    std::string timeNegativeHaiTexture = "G1_penalty";
    std::string timeNormalHaiTexture = "G1";
    std::string dustHaiTexture = "G2";
    DustGimmick* dustGimmick = nullptr;
    RabbitRunner* rabbitRunner = nullptr;
    std::vector<eng::Object*> stopActiveObjectList;

    // The result dialog and the pause dialog, set by the scene builder.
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
    bool resultDialogSlide = false;
    PauseDialog* pauseDialog = nullptr;
    eng::Ref<AdEventCustom> resultAdEvent;
    eng::Ref<AdEventCustom> quitAdEvent;
    static constexpr float resultStarTime = 0.5f;

    // Items and continues, set by the scene builder.
    static constexpr float hintTime = 10.0f;
    static constexpr float stopTime = 10.0f;
    std::vector<eng::Button*> itemButtonList;
    eng::Button* stopItemButton = nullptr;
    eng::Object* shuffleItemObject = nullptr;
    eng::Object* hintItemObject = nullptr;
    eng::Object* stopItemObject = nullptr;
    eng::Text* itemShuffleStockText = nullptr;
    eng::Text* itemHintStockText = nullptr;
    eng::Text* itemStopStockText = nullptr;
    eng::CanvasGroup* itemTimerGroup = nullptr;
    eng::Image* itemFrameImage = nullptr;
    std::string itemFrameSprite1;
    std::string itemFrameSprite2;
    eng::Image* itemGaugeImage = nullptr;
    std::string itemGaugeSprite1;
    std::string itemGaugeSprite2;
    AnimationEffect* itemShuffleAnimationEffect = nullptr;
    AnimationEffect* itemHintAnimationEffect = nullptr;
    AnimationEffect* itemStopAnimationEffect = nullptr;
    eng::Object* itemShuffleFailedDialog = nullptr;
    eng::Object* shuffleDummyParent = nullptr;
    eng::Object* shuffleDummyEndObject = nullptr;
    eng::Object* shuffleEffectGuard = nullptr;
    eng::Object* shuffleEffect = nullptr;
    FailedConfirmPanel* failedConfirmPanel = nullptr;
    DiamondExchangeManager* diamondExchangeManager = nullptr;
    StartVideoReward* startVideoReward = nullptr;
    // Opens the tutorial page before an early stage starts.
    HelpWindow* helpWindow = nullptr;
    // Counts a result (0 clear, 1 failure) for the "do you enjoy the game?" question and opens it when due;
    // true when it opened. Set by the scene that owns the dialog.
    std::function<bool(int)> rateCheck;
    eng::Object* startVideoRewardEffect = nullptr;

    // Stage and board.
    MstStage masterStage;
    std::unique_ptr<BoardModel> board;
    std::vector<std::vector<Piece*>> pieceList;  // per layer, [row * 20 + column] at top-left cells
    std::vector<std::vector<Slot*>> slotList;
    std::vector<Piece*> pieces;  // in board order
    int infPieceNum = 0;
    bool gridFlg = false;
    bool stageLoading = false;
    bool stageReaded = false;
    std::string stageError;

    // Faces and the search.
    std::vector<Piece*> haiNamePieceList;
    std::vector<HaiInfo> haiInfoList;
    std::vector<std::pair<Piece*, Piece*>> debugClearPieceList;
    bool clearChecking = false;
    bool clearCheckSuccess = false;
    bool autoClearFlg = false;
    bool createChacking = false;
    int thinkCount = 0;
    std::string consoleMessage;

    // Play.
    Piece* keepPiece = nullptr;
    bool gameStarted = false;
    bool gameEnd = false;
    bool itemUsing = false;
    bool debugClear = false;
    bool debugClearProhibit = false;
    int debugClearTurn = 0;
    int deleteBlock = 0;
    bool checkmateChecking = false;
    int resultType = -1;
    std::string resultName = "none";
    GameClock clock;
    int eraseCount = 0;
    float stopTimer = 0.0f;
    float playTime = 0.0f;
    bool revealing = false;
    // Stars this play earned (set by the result), and whether the result has run to its end.
    int starsWon = 0;
    bool resultFinished = false;
    bool itemButtonActive = true;
    float itemTime = 0.0f;
    float hintTimer = 0.0f;
    bool isEffect = false;
    bool shuffleStock = false;
    // The running shuffle is a continue (its refund is the continue's price).
    bool shuffleContinue = false;
    bool shuffleEffectFlg = false;
    int shuffleEffectVoltage = 0;
    bool shuffleEffectWait = false;
    std::vector<eng::Object*> shuffleDummyPieceList;
    int useItemCount1 = 0;
    int useItemCount2 = 0;
    int useItemCount3 = 0;
    int useContinue1 = 0;
    int useContinue2 = 0;
    int useContinue3 = 0;

    bool stopTimeCount() const;
    float time() const { return clock.time; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FirstEndAction();
    bool StageRead();
    void MasterInitialize();
    void SetScale();
    void GeneratePiece();
    void UsePieceCheck();
    void EraseJudge(Piece* tempPiece, bool gameErased);
    void ResultJudge(int activeSlotCount, int sameSlotCount);
    void GameClear();
    void GameOver(bool checkmate, bool timeover);
    void GameTouchCheck();
    void GameTimeCheck();
    void InitializeTime();
    void EraseAction(Piece* piece1, Piece* piece2);
    void UpdatePiece();
    void CheckAnimation();
    std::string GetHaiTexture(HaiName haiName) const;
    eng::Object* GenerateEffect(eng::Object* effect, const glm::vec3& position);

    // Items: their buttons' state, the item timers, and each item's use.
    void SetUI();
    void ItemCheck();
    void GameItemCheck();
    bool CheckReleaseItem(int stageId) const;
    void UseItemShuffle(bool stock);
    void UseItemHint();
    void UseItemStop();
    void ShuffleEffectEnd1(eng::Object* dummy);
    void ShuffleFailedDialogClose();
    // Continues of the failure panel and the start-of-stage gift.
    void ContinueShuffleAction();
    void ContinueTimeAction(int id, float time);
    void StartRewardSet(bool gift, int itemType);

    // Result dialog buttons, the pause dialog's quit and the tutorial help's OK.
    void NextButton();
    void ResetButton();
    void ResetAdButton();
    void TitleButton();
    void ResultDialogSlideButton();
    void ClickQuit();
    void CloseTutorialHelp();
    // Whether the back key may open the pause dialog now.
    bool CanPause() const;

    // The tile whose top-left cell is at (layer, row, column), or null.
    Piece* PieceAt(int dan, int z, int x) const;
    // Tiles still on the board.
    int RemainingCount() const;
    // Puts the tile art on every tile once a drawing context exists.
    void ApplyArt();

  private:
    static inline int stageNumber = 0;
    static inline GameController* instance = nullptr;

    eng::Random shuffleRandom{1};
    eng::Random pickRandom{2};
    eng::Random soundRandom{3};
    std::vector<eng::NamedValueScope> published;
    int frameStartHook = 0;
    bool artApplied = false;
    int framesSinceEnd = 0;

    eng::Routine FileRead();
    eng::Routine HaiNameSet();
    eng::Routine Reveal();
    eng::Routine DebugClear();
    bool DebugClearStep();
    bool GreedyStep();
    void ResetBoard();
    void ApplyFaces();
    void ShowClock();
    void OpenCheckmate();
    void OpenTimeover();
    eng::Routine Shuffle();
    eng::Routine Hint();
    void Stop();
    eng::Routine DelayAction(float time, std::function<void()> action);
    eng::Routine DispItemTimeGroup(float alpha);
    eng::Routine ShuffleEffectEnd2();
    void StartShuffleEffect();
    void PlayItemEffect(AnimationEffect* effect, std::function<void()> endAction);
    void SetItemLook(float ratio);
    void StartStage();
    eng::Routine Result(bool checkmate, bool timeover);
    eng::Routine UpdateStar(eng::Object* starImage);
    void ReportResult(bool checkmate, bool timeover, int oldStar);
    PlaySeams::StageReport Report(int result, int oldStar, int getStar) const;
    bool NextStageBlocked() const;
    void PauseCheck();
    void LogEnd(bool timeover, bool checkmate);
    void Publish();
};
