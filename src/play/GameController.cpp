#include "play/GameController.h"

#include "ads/AdEventCustom.h"
#include "ads/AdPlaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/ListShuffle.h"
#include "board/StageData.h"
#include "play/BlockerHighlight.h"
#include "play/BoardArt.h"
#include "play/BoardFraming.h"
#include "play/DeveloperStageFiles.h"
#include "play/DiamondExchangeManager.h"
#include "play/DustGimmick.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameSound.h"
#include "play/HelpWindow.h"
#include "play/PauseDialog.h"
#include "play/PictureQuad.h"
#include "play/Piece.h"
#include "play/PlaySeams.h"
#include "play/RabbitRunner.h"
#include "play/ShuffleFlight.h"
#include "play/Slot.h"
#include "play/StartVideoReward.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataFolder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/DiamondConfirm.h"
#include "progress/LifeManager.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "uikit/AnimationEffect.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Ease.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneName.h"

namespace {

using SlotType = SlotData::SlotType;

constexpr float kRevealWait = 0.02f;
constexpr int kQuitDelayFrames = 5;

void SetActive(eng::Object* object, bool active) {
    if (object) object->SetActive(active);
}

std::string FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

int GameController::StageNumber() {
    if (stageNumber < 1) {
        stageNumber = SaveData::GetLastClearStage();
        // Nothing cleared yet: the first stage.
        if (stageNumber < 1) stageNumber = 1;
    }
    return stageNumber;
}

bool GameController::stopTimeCount() const {
    return std::any_of(stopActiveObjectList.begin(), stopActiveObjectList.end(),
                       [](eng::Object* o) { return o && o->activeInHierarchy(); });
}

void GameController::Awake() {
    instance = this;
    shuffleRandom.Seed(eng::Random::Shared().NextUInt());
    pickRandom.Seed(eng::Random::Shared().NextUInt());
    soundRandom.Seed(eng::Random::Shared().NextUInt());
    debugClear = DebugClearDefault;
    frameStartHook = eng::RenderSystem::AddFrameStartHook([this] { ApplyArt(); });
    Publish();
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
    eng::RenderSystem::RemoveFrameStartHook(frameStartHook);
}

void GameController::Publish() {
    published.emplace_back(
        "stage", [] { return std::to_string(StageNumber()); }, true);
    published.emplace_back(
        "result", [this] { return resultName; }, true);
    published.emplace_back(
        "stars",
        [this] { return std::to_string(gameEnd && resultType == 0 ? masterStage.StarsFor(time()) : 0); },
        true);
    published.emplace_back(
        "thinkCount", [this] { return std::to_string(thinkCount); }, true);
    published.emplace_back(
        "erased", [this] { return std::to_string(infPieceNum - RemainingCount()); }, true);
    published.emplace_back(
        "timeLeft", [this] { return FormatSeconds(time()); }, true);
    published.emplace_back("game.deleteBlock", [this] { return std::to_string(deleteBlock); });
    published.emplace_back("game.gameStarted", [this] { return gameStarted ? "true" : "false"; });
    published.emplace_back("game.eraseCount", [this] { return std::to_string(eraseCount); });
    published.emplace_back("game.tiles", [this] { return std::to_string(infPieceNum); });
}

// ---------------------------------------------------------------- creation and frame

void GameController::Start() {
    StartRoutine(FileRead());
    ItemCheck();
    if (DebugMode) StartRoutine(DebugClear());
    eng::Input::SetMultiTouchEnabled(true);
    SetUI();
    if (NowBGM != "BGM_game") {
        NowBGM = "BGM_game";
        GameSound::PlayBgm(NowBGM);
    }
    if (rabbitRunner) rabbitRunner->ResetCount();
}

eng::Routine GameController::FileRead() {
    // The built-in tables serve as they are; the editor works on the developer's own files.
    if (EditMode) {
        for (const DeveloperStageFiles::Message& message : DeveloperStageFiles(eng::DataFolder()).ReadAll()) {
            if (message.error) eng::Log::Error(message.text);
            else eng::Log::Info(message.text);
        }
    }
    FirstEndAction();
    stageLoading = false;
    stageReaded = true;
    co_return;
}

void GameController::Update() {
    if (!stageReaded) return;
    if (!EditMode) {
        GameTouchCheck();
        GameTimeCheck();
        GameItemCheck();
    }
    playTime += eng::Time::unscaledDeltaTime();
    ItemCheck();
    CheckAnimation();
    PauseCheck();
    // A headless run waits for the result to finish, so its records are written before it quits.
    if (resultFinished || !stageError.empty()) {
        if (QuitWhenEnded && ++framesSinceEnd == kQuitDelayFrames) eng::Application::Quit();
    }
}

// ---------------------------------------------------------------- stage and board

void GameController::FirstEndAction() {
    ResetBoard();
    if (!StageRead()) return;
    SetScale();
    GeneratePiece();
    if (masterStageList.empty()) MasterInitialize();
}

bool GameController::StageRead() {
    std::optional<MstStage> stage = StageData::Read(StageNumber());
    if (!stage) {
        stageError = "stage " + std::to_string(StageNumber()) + " cannot be read";
        resultName = "error";
        masterStage = MstStage();
        return false;
    }
    masterStage = std::move(*stage);
    return true;
}

void GameController::MasterInitialize() {
    masterStageList = StageData::ReadAll();
}

void GameController::ResetBoard() {
    for (Piece* piece : pieces) eng::Object::Destroy(piece->object());
    for (auto& layer : slotList) {
        for (Slot* slot : layer) {
            if (slot) eng::Object::Destroy(slot->object());
        }
    }
    pieces.clear();
    pieceList.clear();
    slotList.clear();
    keepPiece = nullptr;
    board.reset();
}

void GameController::SetScale() {
    const float s = BoardFraming::ScaleFor(BoardFraming::Extent(masterStage));
    if (scaleObject) scaleObject->transform().SetLocalScale(glm::vec3(s));
}

void GameController::GeneratePiece() {
    if (!pieceOriginal || !slotOriginal) return;
    pieceOriginal->SetActive(false);
    slotOriginal->SetActive(false);
    const glm::vec3 P = pieceOriginal->transform().localPosition();
    const glm::vec3 S = slotOriginal->transform().localPosition();
    auto offset = [](int d, int z, int x) {
        return glm::vec3(x * ScaleX * 0.5f, d * ScaleY, -z * ScaleZ * 0.5f);
    };
    board = std::make_unique<BoardModel>(masterStage);
    MstStage& cells = board->Stage();

    for (int d = 0; d < DanSize; ++d) {
        std::vector<Slot*> slots(SlotSize * SlotSize, nullptr);
        for (int z = 0; z < SlotSize; ++z) {
            for (int x = 0; x < SlotSize; ++x) {
                eng::Object* cell = eng::Object::Instantiate(*slotOriginal, slotOriginal->parent());
                cell->transform().SetLocalPosition(S + offset(d, z, x));
                cell->SetName(slotOriginal->name() + std::to_string(d * 400 + z * 20 + x));
                Slot* slot = cell->GetComponent<Slot>();
                slot->data = &cells.slotArrayList[static_cast<size_t>(d)][static_cast<size_t>(z)]
                                                 [static_cast<size_t>(x)];
                slot->data->dan = d;
                slots[static_cast<size_t>(z * SlotSize + x)] = slot;
            }
        }
        slotList.push_back(std::move(slots));
        pieceList.emplace_back(SlotSize * SlotSize, nullptr);
    }

    int smallestRow = 99, largestRow = 0;
    for (int i = 0; i < board->TileCount(); ++i) {
        const BoardTile& t = board->Tiles()[static_cast<size_t>(i)];
        eng::Object* tileObject = eng::Object::Instantiate(*pieceOriginal, pieceOriginal->parent());
        tileObject->transform().SetLocalPosition(P + offset(t.pDan, t.pZ, t.pX));
        tileObject->SetName(pieceOriginal->name() + std::to_string(i));
        tileObject->SetActive(true);
        Piece* piece = tileObject->GetComponent<Piece>();
        piece->gameController = this;
        piece->Bind(*board, i);
        piece->Initialize(t.pDan, t.pZ, t.pX, t.slotType, hideHaiTexture);
        const int cellsOf[4][2] = {{t.pZ, t.pX}, {t.pZ, t.pX + 1}, {t.pZ + 1, t.pX}, {t.pZ + 1, t.pX + 1}};
        for (int c = 0; c < 4; ++c) {
            Slot* slot = slotList[static_cast<size_t>(t.pDan)]
                                 [static_cast<size_t>(cellsOf[c][0] * SlotSize + cellsOf[c][1])];
            piece->slotArray[static_cast<size_t>(c)] = slot;
            slot->data->PieceInitialize(piece);
        }
        pieceList[static_cast<size_t>(t.pDan)][static_cast<size_t>(t.pZ * SlotSize + t.pX)] = piece;
        pieces.push_back(piece);
        smallestRow = std::min(smallestRow, t.pZ);
        largestRow = std::max(largestRow, t.pZ);
    }
    if (!EditMode && camera3D) {
        camera3D->object()->transform().SetLocalPosition(
            {0, 0, BoardFraming::CameraDistance(smallestRow, largestRow)});
    }
    gridFlg = true;
    UsePieceCheck();
    infPieceNum = static_cast<int>(pieces.size());

    if (DebugRandomPieceFlg) {
        for (Piece* piece : pieces) {
            HaiName face = piece->slotType == SlotType::Gim1   ? HaiName::G1
                           : piece->slotType == SlotType::Gim2 ? HaiName::G2
                                                               : HaiFromValue(pickRandom.Range(0, KindMax));
            piece->HaiNameSet(face, GetHaiTexture(face));
        }
        return;
    }
    if (infPieceNum == 0 || infPieceNum % 4 != 0) {
        consoleMessage = "Error: 4の倍数ではないのでクリアチェック不可";
        stageError = consoleMessage;
        resultName = "error";
        eng::Log::Error(consoleMessage);
        return;
    }
    StartRoutine(HaiNameSet());
}

Piece* GameController::PieceAt(int dan, int z, int x) const {
    if (!BoardSize::InGrid(dan, z, x) || pieceList.size() <= static_cast<size_t>(dan)) return nullptr;
    return pieceList[static_cast<size_t>(dan)][static_cast<size_t>(z * SlotSize + x)];
}

int GameController::RemainingCount() const {
    return static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](Piece* p) { return p->acticveFlg(); }));
}

void GameController::ApplyArt() {
    BoardArt& art = BoardArt::Shared();
    const bool wasReady = art.Ready();
    const eng::Texture* before = art.AtlasTexture();
    if (!art.EnsureLoaded()) return;
    if (artApplied && wasReady && before == art.AtlasTexture()) return;
    for (Piece* piece : pieces) piece->ApplyLook();
    if (pieceOriginal) pieceOriginal->GetComponent<Piece>()->ApplyLook();
    for (const auto& root : eng::Engine::Current()->roots()) {
        for (PictureQuad* quad : root->GetComponentsInChildren<PictureQuad>(true)) quad->ApplyLook();
    }
    artApplied = true;
}

// ---------------------------------------------------------------- faces

std::string GameController::GetHaiTexture(HaiName haiName) const {
    if (haiName == HaiName::G2) return dustHaiTexture;
    if (haiName == HaiName::G1) return eraseCount % 2 == 1 ? timeNormalHaiTexture : timeNegativeHaiTexture;
    if (haiName == HaiName::None) return "";
    return std::string(HaiNameText(haiName));
}

void GameController::ApplyFaces() {
    for (Piece* piece : pieces) {
        const BoardTile& t = board->Tiles()[static_cast<size_t>(piece->tileIndex)];
        piece->HaiNameSet(t.haiName, GetHaiTexture(t.haiName));
        piece->SetHideGimmick(t.isHideGimmick);
    }
}

eng::Routine GameController::HaiNameSet() {
    if (!itemUsing) {
        InitializeTime();
        gameStarted = false;
        if (stageLoadingObject) stageLoadingObject->SetActive(true);
    } else {
        gameStarted = false;
        StartShuffleEffect();
    }
    eng::Object* parent = pieceOriginal->parent();
    if (!EditMode && parent) parent->transform().SetLocalPosition(ParentMove);
    clearCheckSuccess = false;
    thinkCount = 0;
    autoClearFlg = true;
    createChacking = true;
    clearChecking = true;

    FaceSearch search(*board, shuffleRandom, pickRandom,
                      itemUsing ? FaceDealer::Mode::Shuffle : FaceDealer::Mode::Normal);
    FaceSearch::Status status = search.Start();
    while (status == FaceSearch::Status::Running) {
        co_await eng::NextFrame();
        if (!autoClearFlg) search.Interrupt();
        status = search.Step();
    }
    clearChecking = false;
    thinkCount = search.ThinkCount();
    clearCheckSuccess = search.ClearCheckSuccess();
    consoleMessage = search.ConsoleMessage();
    haiNamePieceList.clear();
    for (int i : search.HaiNamePieceList()) haiNamePieceList.push_back(pieces[static_cast<size_t>(i)]);
    debugClearPieceList.clear();
    for (const TilePair& pair : search.DebugClearPieceList()) {
        debugClearPieceList.emplace_back(pieces[static_cast<size_t>(pair.first)],
                                         pieces[static_cast<size_t>(pair.second)]);
    }
    createChacking = false;
    if (status == FaceSearch::Status::NotDealt) {
        stageError = consoleMessage;
        resultName = "error";
    }
    ApplyFaces();

    if (!itemUsing && stageLoadingObject) stageLoadingObject->SetActive(false);
    if (itemUsing) {
        if (status == FaceSearch::Status::Cleared) {
            checkmateChecking = false;
        } else {
            SetActive(itemShuffleFailedDialog, true);
        }
        shuffleEffectWait = false;
        if (shuffleEffectFlg) co_await eng::Until([this] { return !shuffleEffectFlg; });
    }
    if (parent) parent->transform().SetLocalPosition({0, 0, 0});
    if (status != FaceSearch::Status::NotDealt && !EditMode && !itemUsing) co_await Reveal();

    UsePieceCheck();
    if (status == FaceSearch::Status::NotDealt) co_return;
    autoClearFlg = false;
    gameStarted = true;
    UsePieceCheck();
}

eng::Routine GameController::Reveal() {
    revealing = true;
    for (Piece* piece : pieces) piece->object()->SetActive(false);
    int restoredDiagonals = 0;
    for (int d = 0; d < DanSize; ++d) {
        for (int k = 0; k < 2 * SlotSize; ++k) {
            int restored = 0;
            for (int i = 0; i < SlotSize; ++i) {
                Piece* piece = PieceAt(d, i, k - i);
                if (!piece || piece->object()->activeSelf()) continue;
                piece->Erase(true, false);
                ++restored;
            }
            if (restored == 0) continue;
            if (++restoredDiagonals % 2 == 0)
                GameSound::PlaySe(soundRandom.Range(0, 2) == 0 ? "SE_haiset1" : "SE_haiset2");
            co_await eng::Seconds(kRevealWait);
        }
    }
    revealing = false;
    // The tutorial page or the start-of-stage gift may hold the start behind the wall until the player
    // answers it.
    const bool tutorial = helpWindow && helpWindow->CheckTutorial(StageNumber());
    if (tutorial || (startVideoReward && startVideoReward->VideoDialogJudge())) {
        SetActive(startAnimation, false);
        SetActive(resultWall, true);
    } else {
        StartStage();
    }
}

void GameController::StartStage() {
    SetActive(startAnimation, true);
    GameSound::PlaySe("SE_start");
    SetActive(resultWall, false);
}

// ---------------------------------------------------------------- rules of play

void GameController::UsePieceCheck() {
    if (!board) return;
    UsePieceCheckResult result = board->UsePieceCheck();
    for (Piece* piece : pieces) {
        if (piece->acticveFlg()) piece->UseSet(piece->useFlg());
    }
    if (!gameStarted) return;
    if (CheatSameFlg) {
        for (int i : result.sameTiles) pieces[static_cast<size_t>(i)]->SameSet(true);
    } else {
        for (int i : result.freeTiles) pieces[static_cast<size_t>(i)]->SameSet(false);
    }
    ResultJudge(result.activeSlotCount, result.sameSlotCount);
}

void GameController::ResultJudge(int activeSlotCount, int sameSlotCount) {
    if (!gameStarted || gameEnd) return;
    if (activeSlotCount <= 0) {
        GameClear();
    } else if (sameSlotCount <= 0) {
        checkmateChecking = true;
        OpenCheckmate();
    }
}

void GameController::EraseJudge(Piece* tempPiece, bool gameErased) {
    if (!tempPiece || !tempPiece->acticveFlg() || !tempPiece->useFlg() ||
        tempPiece->haiName() == HaiName::None)
        return;
    auto selectSound = [this](Piece* piece) {
        if (gameStarted && !debugClear)
            GameSound::PlaySe(piece->isHideGimmick() ? "SE_gimmickcurtain" : "SE_blockselect");
    };
    if (keepPiece == tempPiece) {
        tempPiece->KeepSet(false);
        selectSound(tempPiece);
        keepPiece = nullptr;
        return;
    }
    if (keepPiece && keepPiece->haiName() != tempPiece->haiName()) {
        keepPiece->KeepSet(false);
        keepPiece = nullptr;
    }
    if (!keepPiece) {
        keepPiece = tempPiece;
        tempPiece->KeepSet(true);
        selectSound(tempPiece);
        return;
    }
    Piece* kept = keepPiece;
    if (gameStarted) {
        GenerateEffect(effect3dEraseNormal, kept->transform().position());
        GenerateEffect(effect3dEraseNormal, tempPiece->transform().position());
        if (!gameErased) {
            tempPiece->Erase(false, false);
            kept->Erase(false, false);
            keepPiece = nullptr;
            UsePieceCheck();
            return;
        }
        debugClearProhibit = true;
    } else {
        debugClearPieceList.emplace_back(tempPiece, kept);
    }
    tempPiece->Erase(false, gameErased);
    kept->Erase(false, gameErased);
    keepPiece = nullptr;
    UsePieceCheck();
    if (gameErased) {
        EraseAction(tempPiece, kept);
        UpdatePiece();
        deleteBlock += 2;
    }
}

eng::Object* GameController::GenerateEffect(eng::Object* effect, const glm::vec3& position) {
    const bool panelOpen = failedConfirmPanel ? failedConfirmPanel->isOpen() : checkmateChecking;
    if (!effect || !gameStarted || itemUsing || panelOpen) return nullptr;
    eng::Object* copy = eng::Object::Instantiate(*effect, effect->parent());
    copy->transform().SetPosition(position + glm::vec3(ScaleX / 2, ScaleY * 1.5f, -ScaleZ / 2));
    copy->transform().SetLocalScale(effect->transform().localScale());
    copy->SetActive(true);
    return copy;
}

void GameController::GameTouchCheck() {
    if (!gameStarted || gameEnd || !eng::Input::GetPointerDown() || !camera3D) return;
    if (eng::Input::IsPointerOverUi()) return;
    const eng::Ray ray = camera3D->ScreenPointToRay(eng::Input::pointerPosition());
    std::optional<eng::RaycastHit> hit = eng::Physics::Raycast(ray);
    if (!hit || !hit->object) return;
    eng::Log::Info("タッチ: " + hit->object->name());
    if (!hit->object->CompareTag("Piece")) return;
    BlockerHighlight::OnTileTapped(*this, hit->object->GetComponent<Piece>());
    EraseJudge(hit->object->GetComponent<Piece>(), true);
}

// ---------------------------------------------------------------- the end of a stage

void GameController::GameClear() {
    if (!gameStarted || gameEnd) return;
    resultType = 0;
    StartRoutine(Result(false, false));
}

void GameController::GameOver(bool checkmate, bool timeover) {
    if (!gameStarted || gameEnd) return;
    resultType = 1;
    StartRoutine(Result(checkmate, timeover));
}

eng::Routine GameController::Result(bool checkmate, bool timeover) {
    gameEnd = true;
    eng::Log::Info("リザルト");
    if (keepPiece) keepPiece->KeepSet(false);
    keepPiece = nullptr;
    LogEnd(timeover, checkmate);
    SetActive(resultWall, true);
    SetActive(resultCloseButton, false);
    const bool cleared = resultType == 0;
    for (eng::Object* o : cleared ? resultSuccessObjects : resultFialedObjects) SetActive(o, true);
    for (eng::Object* o : cleared ? resultFialedObjects : resultSuccessObjects) SetActive(o, false);
    SetActive(resultSuccessButtonParent, cleared);
    SetActive(resultFailedButtonParent, !cleared);
    eng::Object* animation = cleared ? resultClearAnimation : resultFailedAnimation;
    co_await eng::Seconds(cleared ? 1.0f : 1.5f);
    if (!gameEnd) co_return;

    starsWon = 0;
    const int oldStar = SaveData::GetStar(StageNumber());
    if (cleared) {
        starsWon = masterStage.StarsFor(time());
        SaveData::AddLife(1);
        SaveData::SetStar(StageNumber(), starsWon);
    }
    if (resultScoreText) resultScoreText->text = std::to_string(static_cast<int>(time()) + 1);
    if (resultStageNumberText)
        resultStageNumberText->text = Localization::GetText("t1") + " " + std::to_string(StageNumber());
    SetActive(resultDialog, true);
    SetActive(resultDialogSlideButton, true);
    if (cleared) {
        GameSound::PlaySe("ME_success", true, 0.1f);
        if (resultFrameImage) resultFrameImage->sprite = resultClearSprite;
    } else {
        GameSound::StopBgm();
        NowBGM = "";
        GameSound::PlaySe("ME_failed");
        if (resultFrameImage) resultFrameImage->sprite = resultFailedSprite;
    }
    ReportResult(checkmate, timeover, oldStar);

    if (!cleared || NextStageBlocked()) SetActive(resultNextGuard, true);
    co_await eng::Seconds(0.5f);
    SetActive(animation, true);
    if (cleared) {
        eng::Object* stars[3] = {resultStar1, resultStar2, resultStar3};
        for (int i = 0; i < starsWon; ++i) {
            GameSound::PlaySe("SE_resultstar");
            co_await UpdateStar(stars[i]);
        }
    }
    resultFinished = true;
}

void GameController::LogEnd(bool timeover, bool checkmate) {
    if (resultType == 0) {
        resultName = "clear";
        eng::Log::Info("GameClear: stage " + std::to_string(StageNumber()) + " stars " +
                       std::to_string(masterStage.StarsFor(time())) + " time " + FormatSeconds(time()));
    } else {
        resultName = timeover ? "timeover" : checkmate ? "checkmate" : "failed";
        eng::Log::Info("GameOver: stage " + std::to_string(StageNumber()) + " checkmate " +
                       (checkmate ? "True" : "False") + " timeover " + (timeover ? "True" : "False"));
    }
}

PlaySeams::StageReport GameController::Report(int result, int oldStar, int getStar) const {
    PlaySeams::StageReport report;
    report.stageId = StageNumber();
    report.result = result;
    report.remainTime = static_cast<int>(std::nearbyint(time()));
    report.clearTime = static_cast<int>(std::nearbyint(clock.clearTime));
    report.deleteBlock = deleteBlock;
    report.oldStar = oldStar;
    report.getStar = getStar;
    report.allStar = SaveData::GetAllStar();
    report.useItem = {useItemCount1, useItemCount2, useItemCount3};
    report.useContinue = {useContinue1, useContinue2, useContinue3};
    report.debug = DebugMode ? 1 : 0;
    return report;
}

void GameController::ReportResult(bool checkmate, bool timeover, int oldStar) {
    try {
        PlaySeams& seams = PlaySeams::Current();
        const int result = checkmate ? 1 : timeover ? 2 : 0;
        seams.insertStage(Report(result, oldStar, std::max(0, starsWon - oldStar)));
        SaveManager::Save(false);
        const bool rateOpened = rateCheck && rateCheck(resultType);
        if (!rateOpened && SaveData::GetLastClearStage() >= SaveData::InterstitialStageNumber()) {
            AdEventCustom* ad = AdPlaces::Interstitial(resultAdEvent, object(), AdPlaces::ResultSpot);
            ad->LoadInterstitial();
            ad->ShowInterstitial(nullptr);
        }
    } catch (...) {
        eng::Log::Info("送信エラー");
    }
}

bool GameController::NextStageBlocked() const {
    const int next = StageNumber() + 1;
    if (StageData::STAGE_MAX() < next) return true;
    return PlaySeams::Current().stageLocked(next);
}

eng::Routine GameController::UpdateStar(eng::Object* starImage) {
    if (!starImage) co_return;
    starImage->SetActive(true);
    starImage->transform().SetLocalScale(glm::vec3(0.0f));
    float t = 0.0f;
    while (t < resultStarTime) {
        co_await eng::NextFrame();
        t += eng::Time::deltaTime();
        starImage->transform().SetLocalScale(glm::vec3(Ease::OutBack(0.0f, 1.0f, t * 2.0f)));
    }
    starImage->transform().SetLocalScale(glm::vec3(1.0f));
}

// ---------------------------------------------------------------- leaving the stage

void GameController::NextButton() {
    if (SaveData::GetLife() <= 0) {
        LifeManager::OpenBuy();
        return;
    }
    CheatSameFlg = false;
    SaveData::AddLife(-1);
    SetStageNumber(StageNumber() + 1);
    SceneChange::FadeInOut(eng::Engine::Current()->scenes().activeSceneName());
}

void GameController::ResetButton() {
    if (SaveData::GetLife() <= 0) {
        LifeManager::OpenBuy();
        return;
    }
    CheatSameFlg = false;
    SaveData::AddLife(-1);
    SceneChange::FadeInOut(eng::Engine::Current()->scenes().activeSceneName());
}

void GameController::ResetAdButton() {
    CheatSameFlg = false;
    SceneChange::FadeInOut(eng::Engine::Current()->scenes().activeSceneName());
}

void GameController::TitleButton() {
    CheatSameFlg = false;
    SceneChange::FadeInOut(SceneName::ToString(SceneName::Name::StageSelect));
}

void GameController::ResultDialogSlideButton() {
    const bool wasSlid = resultDialogSlide;
    resultDialogSlide = !resultDialogSlide;
    if (resultDialog)
        resultDialog->transform().SetLocalPosition(wasSlid ? glm::vec3(0.0f)
                                                           : glm::vec3(0.0f, 10000.0f, 0.0f));
}

void GameController::ClickQuit() {
    PlaySeams::Current().insertStage(Report(3, SaveData::GetStar(StageNumber()), 0));
    AdEventCustom* ad = AdPlaces::Interstitial(quitAdEvent, object(), AdPlaces::StageQuitSpot);
    ad->LoadInterstitial();
    ad->ShowInterstitial([] {
        if (GameController* game = Instance()) game->TitleButton();
    });
}

void GameController::CloseTutorialHelp() {
    SetActive(startAnimation, true);
    GameSound::PlaySe("SE_start");
    SetActive(resultWall, false);
}

bool GameController::CanPause() const {
    return !gameEnd && DialogOpenClose::GetOpenedDialogNum() == 0 && !stopTimeCount() && !itemUsing;
}

void GameController::PauseCheck() {
    if (eng::Input::GetBackKeyDown() && pauseDialog && CanPause()) pauseDialog->Open();
}

// Without a failure panel (a bare scene) a stage without a free pair or without time ends at once.
void GameController::OpenCheckmate() {
    eng::Log::Info("手詰まり");
    if (failedConfirmPanel) {
        failedConfirmPanel->OpenCheckmate();
    } else {
        GameOver(true, false);
    }
}

void GameController::OpenTimeover() {
    eng::Log::Info("時間切れ");
    if (failedConfirmPanel) {
        failedConfirmPanel->OpenTimeover();
    } else {
        GameOver(false, true);
    }
}

// ---------------------------------------------------------------- clock and gimmicks

void GameController::InitializeTime() {
    clock.InitializeTime(masterStage.maxTime, masterStage.star3Time, masterStage.star2Time);
    for (int i = 1; i < 3; ++i) {
        eng::Object* marker = starMarkerList[static_cast<size_t>(i)];
        auto* rect = marker ? marker->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect) continue;
        const float x = i == 1 ? clock.Star2MarkerX() : clock.Star3MarkerX();
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
    for (eng::Image* star : starImageList) {
        if (star) star->object()->SetActive(true);
    }
    ShowClock();
}

void GameController::ShowClock() {
    if (timeText) timeText->text = clock.timeText;
    if (starGauge) {
        starGauge->fillAmount = clock.gaugeFill;
        const std::string& look = clock.lastSecondsLook ? timeGaugeSprite2 : timeGaugeSprite1;
        if (starGauge->sprite != look) starGauge->sprite = look;
    }
    for (size_t i = 0; i < starImageList.size(); ++i) {
        if (starImageList[i]) starImageList[i]->sprite = starSpriteList[clock.starHeld[i] ? 1 : 0];
    }
}

void GameController::GameTimeCheck() {
    if (!gameStarted || gameEnd || stopTimeCount()) return;
    GameClock::StepResult step = clock.Step(eng::Time::deltaTime(), stopTimer > 0.0f);
    ShowClock();
    if (!step.sound.empty()) GameSound::PlaySe(step.sound);
    if (step.timeUp) OpenTimeover();
}

void GameController::EraseAction(Piece* piece1, Piece* piece2) {
    if (!piece1 || !piece2 || piece1->haiName() != piece2->haiName()) return;
    if (piece1->haiName() == HaiName::G2) {
        eng::Log::Info("<color=red>埃発生</color>");
        if (dustGimmick) dustGimmick->DispDust();
    } else if (piece1->haiName() == HaiName::G1 && eraseCount % 2 == 1) {
        eng::Log::Info("<color=red>時間減らない</color>");
        GameSound::PlaySe("SE_blockerase");
    } else if (piece1->haiName() == HaiName::G1) {
        eng::Log::Info("<color=red>時間減る</color>");
        GameSound::PlaySe("SE_gimmickbucket");
        clock.Penalize(gimmickTime);
        ShowClock();
        if (bucketGimmickObject) {
            if (bucketGimmickObject->activeSelf()) bucketGimmickObject->SetActive(false);
            bucketGimmickObject->SetActive(true);
        }
    } else {
        GameSound::PlaySe("SE_blockerase");
    }
}

void GameController::UpdatePiece() {
    ++eraseCount;
    for (Piece* piece : pieces) {
        if (piece->acticveFlg() && piece->haiName() == HaiName::G1)
            piece->HaiNameSet(HaiName::G1, GetHaiTexture(HaiName::G1));
    }
}

void GameController::CheckAnimation() {
    if (rabbitRunner) rabbitRunner->CheckAnimation(eng::Time::deltaTime());
}

// ---------------------------------------------------------------- items

bool GameController::CheckReleaseItem(int stageId) const {
    return stageId == StageNumber() || SaveData::GetStar(stageId) > 0;
}

void GameController::SetUI() {
    if (stopItemButton) stopItemButton->SetInteractable(masterStage.maxTime > 0);
    const auto& from = DiamondExchangeManager::ShownFromStage;
    SetActive(shuffleItemObject, CheckReleaseItem(from[0]));
    SetActive(hintItemObject, CheckReleaseItem(from[1]));
    SetActive(stopItemObject, CheckReleaseItem(from[2]));
}

void GameController::ItemCheck() {
    auto show = [](eng::Text* text, int value) {
        if (text) text->text = std::to_string(value);
    };
    show(itemShuffleStockText, SaveData::ItemShuffle());
    show(itemHintStockText, SaveData::ItemHint());
    show(itemStopStockText, SaveData::ItemStop());
}

void GameController::GameItemCheck() {
    if (!gameStarted || gameEnd || stopTimeCount()) return;
    const float dt = eng::Time::deltaTime();
    if (hintTimer > 0.0f) {
        hintTimer -= dt;
        if (hintTimer <= 0.0f) {
            CheatSameFlg = false;
            UsePieceCheck();
        }
    }
    if (stopTimer > 0.0f) stopTimer -= dt;

    const bool timerRunning = hintTimer > 0.0f || stopTimer > 0.0f;
    const bool usable = !itemUsing && !timerRunning && gameStarted;
    if (usable != itemButtonActive || timerRunning) {
        itemButtonActive = usable;
        for (eng::Button* button : itemButtonList) button->SetInteractable(usable);
        if (usable && masterStage.maxTime <= 0 && stopItemButton) stopItemButton->SetInteractable(false);
    }
    if (itemTime > 0.0f) {
        const float left = hintTimer > 0.0f ? hintTimer : stopTimer > 0.0f ? stopTimer : 0.0f;
        const float ratio = left / itemTime;
        SetItemLook(ratio);
        if (ratio <= 0.0f) {
            StartRoutine(DispItemTimeGroup(0.0f));
            itemTime = 0.0f;
        }
    }
}

void GameController::SetItemLook(float ratio) {
    const bool full = ratio > 0.3f;
    if (itemFrameImage) {
        const std::string& look = full ? itemFrameSprite1 : itemFrameSprite2;
        if (itemFrameImage->sprite != look) itemFrameImage->sprite = look;
    }
    if (itemGaugeImage) {
        const std::string& look = full ? itemGaugeSprite1 : itemGaugeSprite2;
        if (itemGaugeImage->sprite != look) itemGaugeImage->sprite = look;
        itemGaugeImage->fillAmount = std::max(ratio, 0.0f);
    }
}

eng::Routine GameController::DispItemTimeGroup(float alpha) {
    if (!itemTimerGroup) co_return;
    while (std::abs(itemTimerGroup->alpha - alpha) >= 0.001f) {
        const float f = std::min(eng::Time::deltaTime() * 5.0f, 1.0f);
        itemTimerGroup->alpha += (alpha - itemTimerGroup->alpha) * f;
        co_await eng::NextFrame();
    }
    itemTimerGroup->alpha = alpha;
}

eng::Routine GameController::DelayAction(float seconds, std::function<void()> action) {
    co_await eng::Seconds(seconds);
    if (action) action();
}

void GameController::PlayItemEffect(AnimationEffect* effect, std::function<void()> endAction) {
    if (effect) {
        effect->EffectStart(std::move(endAction), false);
    } else if (endAction) {
        endAction();
    }
}

void GameController::UseItemShuffle(bool stock) {
    if (isEffect) return;
    shuffleStock = stock;
    shuffleContinue = false;
    if (checkmateChecking && failedConfirmPanel) failedConfirmPanel->CloseCheckmate();
    GameSound::PlaySe("SE_itemshuffle");
    PlayItemEffect(itemShuffleAnimationEffect, [this] { StartRoutine(Shuffle()); });
    ++useItemCount1;
}

eng::Routine GameController::Shuffle() {
    isEffect = true;
    itemUsing = true;
    shuffleEffectFlg = true;
    shuffleEffectVoltage = 0;
    co_await HaiNameSet();
    itemUsing = false;
    isEffect = false;
}

void GameController::StartShuffleEffect() {
    SetActive(shuffleEffectGuard, true);
    shuffleEffectWait = true;
    if (shuffleDummyParent && shuffleDummyEndObject) {
        const glm::vec3 gather = shuffleDummyEndObject->transform().localPosition();
        for (Piece* piece : pieces) {
            if (!piece->acticveFlg()) continue;
            eng::Object* copy = eng::Object::Instantiate(*piece->object(), shuffleDummyParent);
            copy->transform().SetLocalPosition(piece->transform().localPosition());
            copy->transform().SetLocalScale(piece->transform().localScale());
            copy->GetComponent<Piece>()->HaiNameSet(HaiName::None, piece->ShownTexture());
            auto* flight = copy->AddComponent<ShuffleFlight>();
            flight->gameController = this;
            flight->haiName = piece->haiName();
            flight->hidden = piece->isHideGimmick();
            shuffleDummyPieceList.push_back(copy);
            const glm::vec3 end =
                gather + glm::vec3(shuffleRandom.Range(-2.0f, 2.0f), 0.0f, shuffleRandom.Range(-2.0f, 2.0f));
            flight->InitializeDummy(copy->transform().localPosition(), end, 0.0f,
                                    shuffleRandom.Range(-180.0f, 180.0f), true);
        }
    }
    // Nothing to fly: the show is over at once.
    if (shuffleDummyPieceList.empty()) {
        shuffleEffectFlg = false;
        SetActive(shuffleEffectGuard, false);
    }
}

void GameController::ShuffleEffectEnd1(eng::Object*) {
    for (eng::Object* copy : shuffleDummyPieceList) {
        if (copy->GetComponent<ShuffleFlight>()->moving) return;
    }
    shuffleEffectVoltage = shuffleEffectVoltage == 0 ? 1 : 2;
    StartRoutine(ShuffleEffectEnd2());
}

eng::Routine GameController::ShuffleEffectEnd2() {
    if (shuffleEffectVoltage == 1) {
        if (shuffleEffect) {
            shuffleEffect->SetActive(true);
            co_await eng::Until([this] { return !shuffleEffect->activeSelf(); });
        }
        while (shuffleEffectWait) {
            SetActive(stageLoadingObject, true);
            co_await eng::NextFrame();
        }
        SetActive(stageLoadingObject, false);
        bool flying = false;
        for (Piece* piece : pieces) {
            if (!piece->acticveFlg()) continue;
            ShuffleFlight* match = nullptr;
            for (eng::Object* copy : shuffleDummyPieceList) {
                auto* flight = copy->GetComponent<ShuffleFlight>();
                if (flight->moving || flight->haiName != piece->haiName() ||
                    flight->hidden != piece->isHideGimmick())
                    continue;
                match = flight;
                break;
            }
            if (!match) continue;
            // Where the tile stands once the board is back in place.
            match->InitializeDummy(match->transform().localPosition(), piece->transform().localPosition(),
                                   match->transform().localEulerAngles().y, 0.0f, false);
            flying = true;
        }
        if (flying) co_return;
        shuffleEffectVoltage = 2;
    }
    shuffleEffectFlg = false;
    co_await eng::Seconds(0.01f);
    for (eng::Object* copy : shuffleDummyPieceList) eng::Object::Destroy(copy);
    shuffleDummyPieceList.clear();
    SetActive(shuffleEffectGuard, false);
}

void GameController::ShuffleFailedDialogClose() {
    if (checkmateChecking) {
        // The board after the re-deal found no pair again; the stage ends here, not in that dialog.
        if (failedConfirmPanel) failedConfirmPanel->CloseCheckmate();
        GameOver(true, false);
    }
    if (shuffleStock) {
        SaveData::SetItemShuffle(SaveData::ItemShuffle() + 1);
    } else {
        // What was paid comes back: the continue's price or the item's.
        const int refund =
            shuffleContinue ? FailedConfirmPanel::ContinueShufflePrice : DiamondExchangeManager::Price[0];
        DiamondConfirm::AddDiamond(refund, DiamondConfirm::AddType::ShuffleRefund);
    }
    SetActive(itemShuffleFailedDialog, false);
}

void GameController::UseItemHint() {
    if (isEffect) return;
    GameSound::PlaySe("SE_itemhint1");
    StartRoutine(Hint());
    SetItemLook(1.0f);
    StartRoutine(DispItemTimeGroup(1.0f));
    PlayItemEffect(itemHintAnimationEffect, nullptr);
    ++useItemCount2;
}

eng::Routine GameController::Hint() {
    co_await eng::Seconds(2.5f);
    GameSound::PlaySe("SE_itemhint2");
    isEffect = true;
    itemUsing = true;
    CheatSameFlg = true;
    UsePieceCheck();
    itemUsing = false;
    hintTimer = hintTime;
    itemTime = hintTime;
    isEffect = false;
}

void GameController::UseItemStop() {
    if (isEffect) return;
    SetItemLook(1.0f);
    StartRoutine(DelayAction(2.0f / 3.0f, [] { GameSound::PlaySe("SE_itempause"); }));
    StartRoutine(DispItemTimeGroup(1.0f));
    PlayItemEffect(itemStopAnimationEffect, [this] { Stop(); });
    ++useItemCount3;
}

void GameController::Stop() {
    stopTimer = stopTime;
    itemTime = stopTime;
    itemUsing = false;
    isEffect = false;
}

// ---------------------------------------------------------------- continues and the start gift

void GameController::ContinueShuffleAction() {
    if (isEffect) return;
    shuffleStock = false;
    shuffleContinue = true;
    GameSound::PlaySe("SE_itemshuffle");
    PlayItemEffect(itemShuffleAnimationEffect, [this] { StartRoutine(Shuffle()); });
    ++useContinue1;
}

void GameController::ContinueTimeAction(int id, float seconds) {
    // The report counts the 10-second continues as the second kind and the 30-second ones as the third.
    if (id == 1) ++useContinue2;
    if (id == 2) ++useContinue3;
    clock.time += seconds;
    const int whole = static_cast<int>(clock.time);
    clock.starHeld[0] = true;
    if (whole >= masterStage.star2Time) clock.starHeld[1] = true;
    if (whole >= masterStage.star3Time) clock.starHeld[2] = true;
    ShowClock();
    GameSound::PlaySe("SE_continue");
}

void GameController::StartRewardSet(bool gift, int itemType) {
    if (gift && itemType >= 0 && itemType < 3) {
        const auto kind = static_cast<DiamondExchangeManager::ExchangeType>(itemType);
        DiamondExchangeManager::SetStock(kind, DiamondExchangeManager::Stock(kind) + 1);
        eng::Object* group = itemType == 0   ? shuffleItemObject
                             : itemType == 1 ? hintItemObject
                                             : stopItemObject;
        auto* from = group ? group->GetComponent<eng::RectTransform>() : nullptr;
        auto* to =
            startVideoRewardEffect ? startVideoRewardEffect->GetComponent<eng::RectTransform>() : nullptr;
        if (from && to) to->SetAnchoredPosition({from->anchoredPosition().x, to->anchoredPosition().y});
        SetActive(startVideoRewardEffect, true);
    }
    StartStage();
}

// ---------------------------------------------------------------- developer automatic play

eng::Routine GameController::DebugClear() {
    while (!gameEnd) {
        if (gameStarted && debugClear) {
            // The automatic player reads past a tutorial page as a player would.
            if (helpWindow && helpWindow->IsTutorialOpen()) {
                helpWindow->ClickOK();
            } else if (QuitWhenEnded && failedConfirmPanel && failedConfirmPanel->isOpen()) {
                // A run that has to end by itself gives up when the stage fails.
                failedConfirmPanel->ClickGiveUp();
            } else {
                DebugClearStep();
            }
        }
        co_await eng::NextFrame();
    }
}

bool GameController::DebugClearStep() {
    if (!debugClearProhibit && debugClearTurn < static_cast<int>(debugClearPieceList.size())) {
        auto [first, second] = debugClearPieceList[static_cast<size_t>(debugClearTurn++)];
        if (keepPiece) keepPiece->KeepSet(false);
        keepPiece = first;
        first->KeepSet(true);
        const int before = RemainingCount();
        EraseJudge(second, false);
        if (RemainingCount() != before) return true;
        // The recorded solution no longer fits the board: play on greedily.
        if (keepPiece) keepPiece->KeepSet(false);
        keepPiece = nullptr;
        debugClearProhibit = true;
    }
    return GreedyStep();
}

bool GameController::GreedyStep() {
    std::vector<Piece*> order;
    for (Piece* piece : pieces) {
        if (piece->acticveFlg()) order.push_back(piece);
    }
    ShuffleList(order, shuffleRandom);
    for (Piece* t : order) {
        if (!t->useFlg() || t->haiName() == HaiName::None) continue;
        for (Piece* other : order) {
            if (other == t || !other->acticveFlg() || !other->useFlg() || other->haiName() != t->haiName())
                continue;
            if (keepPiece) keepPiece->KeepSet(false);
            keepPiece = t;
            t->KeepSet(true);
            EraseJudge(other, false);
            if (RemainingCount() == 0) clearCheckSuccess = true;
            return true;
        }
    }
    return false;
}
