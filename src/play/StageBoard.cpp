/*
 * Turns a stage layout into cell and tile objects and gives the tiles their faces. FileRead runs
 * FirstEndAction, which clears the old board, reads the stage and calls GeneratePiece; that
 * normally starts one of two routines, the restore of a kept board or HaiNameSet, which searches
 * for faces over several frames and hands a first deal on to Reveal. The model, the tile objects
 * and the search results are tied together by the tile index, so pieces has to keep the model's
 * order. Failures are reported through stageError and a result name.
 */
#include "play/StageBoard.h"

#include <algorithm>

#include "board/FaceSearch.h"
#include "board/StageData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/DataFolder.h"
#include "engine/render/Camera.h"
#include "play/BoardArt.h"
#include "play/BoardFraming.h"
#include "play/DailyStage.h"
#include "play/DeveloperStageFiles.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/HelpWindow.h"
#include "play/PictureQuad.h"
#include "play/Piece.h"
#include "play/PlaySeams.h"
#include "play/Slot.h"
#include "play/StartVideoReward.h"

namespace {

using SlotType = SlotData::SlotType;

// Game seconds between two occupied diagonals in Reveal.
constexpr float kRevealWait = 0.02f;
constexpr int SlotSize = BoardSize::SlotSize;
constexpr int DanSize = BoardSize::DanSize;

void SetActive(eng::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Runs through without suspending, so the board objects stand when it ends, while the face deal it
// started may still be going on. stageReaded means that the attempt is over, not that it
// succeeded; stageError tells the two apart.
eng::Routine StageBoard::FileRead() {
    // The built-in tables serve as they are; the editor works on the developer's own files.
    if (GameFlags::EditMode) {
        for (const DeveloperStageFiles::Message& message : DeveloperStageFiles(eng::DataFolder()).ReadAll()) {
            if (message.error)
                eng::Log::Error(message.text);
            else
                eng::Log::Info(message.text);
            if (console) console(message.text, message.error);
        }
    }
    FirstEndAction();
    stageLoading = false;
    stageReaded = true;
    co_return;
}

// The old board goes first, so a failed read leaves an empty board. SetScale and GeneratePiece
// both work from masterStage and therefore have to follow StageRead.
void StageBoard::FirstEndAction() {
    ResetBoard();
    if (!StageRead()) return;
    // A kept board taken up again was started (and its life spent) before the game was stopped.
    if (!GameFlags::EditMode && !DailyStage::Active() && !game.resume.Pending() &&
        PlaySeams::Current().stageStarted)
        PlaySeams::Current().stageStarted(GameController::StageNumber());
    SetScale();
    GeneratePiece();
    // The list is shared through GameController and filled just when empty, so loading a further
    // stage does not read all the tables again.
    if (GameController::masterStageList.empty()) MasterInitialize();
}

bool StageBoard::StageRead() {
    // The daily plays the day's layout; the stage number stays the player's own.
    const int number = DailyStage::Active() ? DailyStage::Deal().stage : GameController::StageNumber();
    std::optional<MstStage> stage = StageData::Read(number);
    if (!stage) {
        stageError = "stage " + std::to_string(number) + " cannot be read";
        game.result.resultName = "error";
        // A blank stage replaces the previous one, so later readers of masterStage do not take the
        // old layout for the one that failed.
        masterStage = MstStage();
        return false;
    }
    masterStage = std::move(*stage);
    return true;
}

void StageBoard::MasterInitialize() {
    GameController::masterStageList = StageData::ReadAll();
}

// The lists are the way to the objects, so the objects are destroyed before the lists are cleared.
// keepPiece could point at one of the destroyed tiles and is dropped too. The model goes last
// because the slots hold pointers into its stage.
void StageBoard::ResetBoard() {
    for (Piece* piece : pieces) eng::Object::Destroy(piece->object());
    for (auto& layer : slotList) {
        for (Slot* slot : layer) {
            if (slot) eng::Object::Destroy(slot->object());
        }
    }
    pieces.clear();
    pieceList.clear();
    slotList.clear();
    game.selection.keepPiece = nullptr;
    model.reset();
}

void StageBoard::SetScale() {
    const float s = BoardFraming::ScaleFor(BoardFraming::Extent(masterStage));
    if (scaleObject) scaleObject->transform().SetLocalScale(glm::vec3(s));
}

// Copies the two template objects, one per grid cell and one per tile, links them to a new model
// and then decides how the faces arrive. It needs an empty board, which its callers get from
// ResetBoard, and builds nothing when either template is missing.
void StageBoard::GeneratePiece() {
    if (!pieceOriginal || !slotOriginal) return;
    pieceOriginal->SetActive(false);
    slotOriginal->SetActive(false);
    const glm::vec3 P = pieceOriginal->transform().localPosition();
    const glm::vec3 S = slotOriginal->transform().localPosition();
    // A tile covers two by two cells, so one cell step is half a tile, while a layer step is a
    // full tile height. Rows grow towards negative z: layer 1, row 2, column 3 gives (1.5 ScaleX,
    // ScaleY, -ScaleZ).
    auto offset = [](int d, int z, int x) {
        return glm::vec3(x * GameController::ScaleX * 0.5f, d * GameController::ScaleY,
                         -z * GameController::ScaleZ * 0.5f);
    };
    model = std::make_unique<BoardModel>(masterStage);
    // A reference into the model, not into masterStage: the slots below keep pointers to these
    // cells, so the model must live as long as they do.
    MstStage& cells = model->Stage();

    for (int d = 0; d < DanSize; ++d) {
        std::vector<Slot*> slots(SlotSize * SlotSize, nullptr);
        for (int z = 0; z < SlotSize; ++z) {
            for (int x = 0; x < SlotSize; ++x) {
                eng::Object* cell = eng::Object::Instantiate(*slotOriginal, slotOriginal->parent());
                cell->transform().SetLocalPosition(S + offset(d, z, x));
                // The number encodes the position: layer 1, row 2, column 3 gives 443.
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

    // Both start values give way to real rows: 99 to the first tile's row, 0 to a row further
    // down.
    int smallestRow = 99, largestRow = 0;
    for (int i = 0; i < model->TileCount(); ++i) {
        const BoardTile& t = model->Tiles()[static_cast<size_t>(i)];
        eng::Object* tileObject = eng::Object::Instantiate(*pieceOriginal, pieceOriginal->parent());
        tileObject->transform().SetLocalPosition(P + offset(t.pDan, t.pZ, t.pX));
        tileObject->SetName(pieceOriginal->name() + std::to_string(i));
        tileObject->SetActive(true);
        Piece* piece = tileObject->GetComponent<Piece>();
        piece->gameController = &game;
        piece->Bind(*model, i);
        piece->Initialize(t.pDan, t.pZ, t.pX, t.slotType, hideHaiTexture);
        // Top-left, right, below, below right; this order fixes the meaning of the slotArray
        // index. A tile at row 4, column 6 takes (4,6), (4,7), (5,6) and (5,7). The corner must
        // leave room for the second row and column, as the lookup does no range check.
        const int cellsOf[4][2] = {{t.pZ, t.pX}, {t.pZ, t.pX + 1}, {t.pZ + 1, t.pX}, {t.pZ + 1, t.pX + 1}};
        for (int c = 0; c < 4; ++c) {
            Slot* slot = slotList[static_cast<size_t>(t.pDan)]
                                 [static_cast<size_t>(cellsOf[c][0] * SlotSize + cellsOf[c][1])];
            piece->slotArray[static_cast<size_t>(c)] = slot;
            slot->data->PieceInitialize(piece);
        }
        // The tile is entered at its top-left cell alone, whereas all four of its slots were told
        // about it above. A scan of pieceList thus meets each tile once.
        pieceList[static_cast<size_t>(t.pDan)][static_cast<size_t>(t.pZ * SlotSize + t.pX)] = piece;
        pieces.push_back(piece);
        smallestRow = std::min(smallestRow, t.pZ);
        largestRow = std::max(largestRow, t.pZ);
    }
    if (!GameFlags::EditMode && camera3D) {
        camera3D->object()->transform().SetLocalPosition(
            {0, 0, BoardFraming::CameraDistance(smallestRow, largestRow)});
    }
    gridFlg = true;
    game.selection.UsePieceCheck();
    infPieceNum = static_cast<int>(pieces.size());

    // Debug faces are drawn one by one without a search, so nothing proves the board clearable.
    // The return also skips the count check, the restore and the normal deal.
    if (GameFlags::DebugRandomPieceFlg) {
        for (Piece* piece : pieces) {
            HaiName face = piece->slotType == SlotType::Gim1 ? HaiName::G1
                           : piece->slotType == SlotType::Gim2
                               ? HaiName::G2
                               : HaiFromValue(game.pickRandom.Range(0, KindMax));
            piece->HaiNameSet(face, GetHaiTexture(face));
        }
        return;
    }
    // Zero needs its own test because 0 % 4 is 0. A board of 30 tiles leaves 2 and is refused, one
    // of 32 goes on to the deal.
    if (infPieceNum == 0 || infPieceNum % 4 != 0) {
        consoleMessage = "Error: 4の倍数ではないのでクリアチェック不可";
        // The editor's board is often half made: it stays open.
        if (GameFlags::EditMode) {
            if (console) console(consoleMessage, true);
            return;
        }
        stageError = consoleMessage;
        game.result.resultName = "error";
        eng::Log::Error(consoleMessage);
        return;
    }
    // A kept board is restored instead of dealt, so HaiNameSet is not started for it from here.
    if (game.resume.Pending()) {
        game.StartRoutine(game.resume.Restore());
        return;
    }
    game.StartRoutine(HaiNameSet());
}

// Keeps the current scale and reads no table. The argument must not refer to the model's own
// stage, because ResetBoard frees the model before the copy is made.
void StageBoard::Rebuild(const MstStage& stage) {
    ResetBoard();
    stageError.clear();
    masterStage = stage;
    GeneratePiece();
}

Piece* StageBoard::PieceAt(int dan, int z, int x) const {
    // The size test covers the time when no board is built and pieceList is empty. Negative or too
    // large coordinates also give null, which Reveal relies on.
    if (!BoardSize::InGrid(dan, z, x) || pieceList.size() <= static_cast<size_t>(dan)) return nullptr;
    return pieceList[static_cast<size_t>(dan)][static_cast<size_t>(z * SlotSize + x)];
}

int StageBoard::RemainingCount() const {
    return static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](Piece* p) { return p->acticveFlg(); }));
}

void StageBoard::ApplyArt() {
    BoardArt& art = BoardArt::Shared();
    // Readiness and texture are noted before EnsureLoaded, since that call may change both.
    // Comparing them afterwards lets repeated calls return early, yet still refreshes the tiles
    // when the atlas has been replaced.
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

std::string StageBoard::GetHaiTexture(HaiName haiName) const {
    if (haiName == HaiName::G2) return dustHaiTexture;
    // The face follows the parity of eraseCount: 0 gives the negative texture, 1 the normal one, 2
    // the negative one again. A caller has to ask anew after the count changes.
    if (haiName == HaiName::G1)
        return game.selection.eraseCount % 2 == 1 ? timeNormalHaiTexture : timeNegativeHaiTexture;
    if (haiName == HaiName::None) return "";
    return std::string(HaiNameText(haiName));
}

// Copies the faces from the model to the tile objects, so the search must have finished writing
// the model. The tile index, not the position in pieces, picks the entry.
void StageBoard::ApplyFaces() {
    for (Piece* piece : pieces) {
        const BoardTile& t = model->Tiles()[static_cast<size_t>(piece->tileIndex)];
        piece->HaiNameSet(t.haiName, GetHaiTexture(t.haiName));
        piece->SetHideGimmick(t.isHideGimmick);
    }
}

// Serves two cases told apart by game.itemUsing. A first deal resets the timer, shows the loading
// cover and ends with Reveal; a re-deal plays the shuffle effect instead.
eng::Routine StageBoard::HaiNameSet() {
    if (!game.itemUsing) {
        game.timer.InitializeTime();
        game.gameStarted = false;
        if (stageLoadingObject) stageLoadingObject->SetActive(true);
    } else {
        game.gameStarted = false;
        game.shuffleShow.StartShuffleEffect();
    }
    eng::Object* parent = pieceOriginal->parent();
    // The tiles' parent is moved away while faces are being searched and returns to the origin
    // once they are applied and a shuffle effect has ended.
    if (!GameFlags::EditMode && parent) parent->transform().SetLocalPosition(GameController::ParentMove);
    clearCheckSuccess = false;
    thinkCount = 0;
    // Doubles as the stop switch: when something clears it during the search, the loop below
    // interrupts the search before its next step.
    autoClearFlg = true;
    createChacking = true;
    clearChecking = true;

    FaceSearch search(*model, game.shuffleRandom, game.pickRandom,
                      game.itemUsing ? FaceDealer::Mode::Shuffle : FaceDealer::Mode::Normal);
    FaceSearch::Status status = search.Start();
    // One step per frame keeps the game drawing during a long search. A search that settles within
    // Start skips the loop.
    while (status == FaceSearch::Status::Running) {
        co_await eng::NextFrame();
        if (!autoClearFlg) search.Interrupt();
        status = search.Step();
    }
    clearChecking = false;
    thinkCount = search.ThinkCount();
    clearCheckSuccess = search.ClearCheckSuccess();
    consoleMessage = search.ConsoleMessage();
    // The search speaks in tile indices, which are turned into pieces here. The board must
    // therefore be the same one the search began with.
    haiNamePieceList.clear();
    for (int i : search.HaiNamePieceList()) haiNamePieceList.push_back(pieces[static_cast<size_t>(i)]);
    debugClearPieceList.clear();
    for (const TilePair& pair : search.DebugClearPieceList()) {
        debugClearPieceList.emplace_back(pieces[static_cast<size_t>(pair.first)],
                                         pieces[static_cast<size_t>(pair.second)]);
    }
    createChacking = false;
    if (console && !consoleMessage.empty()) console(consoleMessage, search.ConsoleMessageIsError());
    // Called for failed deals as well, and before the faces reach the tiles.
    if (dealFinished) dealFinished();
    if (status == FaceSearch::Status::NotDealt) {
        stageError = consoleMessage;
        game.result.resultName = "error";
    }
    ApplyFaces();

    const bool reDeal = game.itemUsing;
    if (!reDeal && stageLoadingObject) stageLoadingObject->SetActive(false);
    if (reDeal) {
        if (status == FaceSearch::Status::Cleared) {
            game.checkmateChecking = false;
        } else {
            SetActive(game.items.itemShuffleFailedDialog, true);
        }
        // The wait flag is dropped before the routine waits for the effect to end, and the parent
        // moves back only after that.
        game.shuffleShow.shuffleEffectWait = false;
        if (game.shuffleShow.shuffleEffectFlg)
            co_await eng::Until([this] { return !game.shuffleShow.shuffleEffectFlg; });
    }
    if (parent) parent->transform().SetLocalPosition({0, 0, 0});
    if (status != FaceSearch::Status::NotDealt && !GameFlags::EditMode && !game.itemUsing) co_await Reveal();

    game.selection.UsePieceCheck();
    // A board without faces stops here, with gameStarted still false from the start of the deal.
    if (status == FaceSearch::Status::NotDealt) co_return;
    autoClearFlg = false;
    game.gameStarted = true;
    game.selection.UsePieceCheck();
}

// Hides the tiles and brings them back layer by layer from the bottom, along diagonals where row
// plus column equals k. For k = 5 it visits (0,5), (1,4) down to (5,0); the next, (6,-1), lies off
// the grid and PieceAt answers null.
eng::Routine StageBoard::Reveal() {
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
            // Empty diagonals cost no time and do not count for the sound. Ten occupied ones take
            // ten waits, 0.2 game seconds, and play five sounds, as the count runs on across
            // layers.
            if (restored == 0) continue;
            if (++restoredDiagonals % 2 == 0)
                GameSound::PlaySe(game.soundRandom.Range(0, 2) == 0 ? "SE_haiset1" : "SE_haiset2");
            co_await eng::WaitGameSeconds(kRevealWait);
        }
    }
    revealing = false;
    // The tutorial page or the start-of-stage gift may hold the start behind the wall until the player
    // answers it.
    HelpWindow* help = game.helpWindow;
    StartVideoReward* gift = game.items.startVideoReward;
    // The daily goes straight to play: no tutorial page, and no start gift, whose videos stay one a stage.
    const bool daily = DailyStage::Active();
    const bool tutorial = !daily && help && help->CheckTutorial(GameController::StageNumber());
    // The gift is asked only when no tutorial page is due, so the two do not compete for the same
    // start. A missing window or gift counts as nothing to show.
    if (tutorial || (!daily && gift && gift->VideoDialogJudge())) {
        SetActive(startAnimation, false);
        // HaiNameSet goes on to set gameStarted in this case too, so it is the wall, not that
        // flag, that marks a held start.
        SetActive(resultWall, true);
    } else {
        StartStage();
    }
}

// Reverses the two settings Reveal makes when it holds the start.
void StageBoard::StartStage() {
    SetActive(startAnimation, true);
    GameSound::PlaySe("SE_start");
    SetActive(resultWall, false);
}
