/*
 * Turns a chosen tile into a selection or an erase and judges the board after it. A tap goes from
 * GameTouchCheck to EraseJudge, which keeps the first tile in keepPiece and erases it with a
 * second of the same face; UsePieceCheck then refreshes the free tiles and hands the counts to
 * ResultJudge. The same path also runs before play starts, where erased pairs are recorded in
 * debugClearPieceList instead of showing effects.
 */
#include "play/TileSelection.h"

#include <algorithm>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "play/BlockerHighlight.h"
#include "play/DustGimmick.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/Piece.h"

void TileSelection::UsePieceCheck() {
    BoardModel* model = game.board.model.get();
    if (!model) return;
    UsePieceCheckResult result = model->UsePieceCheck();
    const std::vector<Piece*>& pieces = game.board.pieces;
    for (Piece* piece : pieces) {
        if (piece->acticveFlg()) piece->UseSet(piece->useFlg());
    }
    // Before play starts only the free marks are refreshed; pair marks and judging would be
    // premature.
    if (!game.gameStarted) return;
    if (GameFlags::CheatSameFlg) {
        for (int i : result.sameTiles) pieces[static_cast<size_t>(i)]->SameSet(true);
    } else {
        for (int i : result.freeTiles) pieces[static_cast<size_t>(i)]->SameSet(false);
    }
    ResultJudge(result.activeSlotCount, result.sameSlotCount);
}

void TileSelection::ResultJudge(int activeSlotCount, int sameSlotCount) {
    if (!game.gameStarted || game.gameEnd) return;
    // An empty board also has no pairs, so the clear must be tested before the stuck case.
    if (activeSlotCount <= 0) {
        game.result.GameClear();
    } else if (sameSlotCount <= 0) {
        game.checkmateChecking = true;
        game.result.OpenCheckmate();
    }
}

// With gameErased false the pair goes without gimmick, erase count, deleteBlock or undo record.
// Tiles that are erased, blocked or still without a face are ignored.
void TileSelection::EraseJudge(Piece* tempPiece, bool gameErased) {
    if (!tempPiece || !tempPiece->acticveFlg() || !tempPiece->useFlg() ||
        tempPiece->haiName() == HaiName::None)
        return;
    auto selectSound = [this](Piece* piece) {
        if (game.gameStarted && !game.autoPlayer.debugClear)
            GameSound::PlaySe(piece->isHideGimmick() ? "SE_gimmickcurtain" : "SE_blockselect");
    };
    // Choosing the selected tile again drops the selection; without this test it would match
    // itself and be erased as a pair.
    if (keepPiece == tempPiece) {
        tempPiece->KeepSet(false);
        selectSound(tempPiece);
        keepPiece = nullptr;
        return;
    }
    // A different face only drops the old selection; the next block then selects the new tile, so
    // one tap is enough to switch.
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
    if (game.gameStarted) {
        GenerateEffect(effect3dEraseNormal, kept->transform().position());
        GenerateEffect(effect3dEraseNormal, tempPiece->transform().position());
        if (!gameErased) {
            tempPiece->Erase(false, false);
            kept->Erase(false, false);
            keepPiece = nullptr;
            UsePieceCheck();
            return;
        }
        game.autoPlayer.debugClearProhibit = true;
    } else {
        // Records the pairs in the order they are removed, which is the list a kept board stores
        // as its solution.
        game.board.debugClearPieceList.emplace_back(tempPiece, kept);
    }
    tempPiece->Erase(false, gameErased);
    kept->Erase(false, gameErased);
    keepPiece = nullptr;
    UsePieceCheck();
    if (gameErased) {
        // EraseAction may take a time penalty, so the time is read first. A fall from 50 to 40
        // gives the undo record 10 seconds; a pair without penalty gives 0.
        const float timeBefore = game.timer.clock.time;
        EraseAction(tempPiece, kept);
        UpdatePiece();
        deleteBlock += 2;
        game.undo.Recorded(*tempPiece, *kept, std::max(0.0f, timeBefore - game.timer.clock.time));
    }
}

eng::Object* TileSelection::GenerateEffect(eng::Object* effect, const glm::vec3& position) {
    FailedConfirmPanel* panel = game.items.failedConfirmPanel;
    // Without a panel the checkmate flag stands in for it.
    const bool panelOpen = panel ? panel->isOpen() : game.checkmateChecking;
    if (!effect || !game.gameStarted || game.itemUsing || panelOpen) return nullptr;
    // The template itself is left as it is; each call works on a fresh copy under the same parent,
    // which is returned to the caller.
    eng::Object* copy = eng::Object::Instantiate(*effect, effect->parent());
    copy->transform().SetPosition(position + glm::vec3(GameController::ScaleX / 2,
                                                       GameController::ScaleY * 1.5f,
                                                       -GameController::ScaleZ / 2));
    copy->transform().SetLocalScale(effect->transform().localScale());
    copy->SetActive(true);
    return copy;
}

void TileSelection::GameTouchCheck() {
    eng::Camera* camera = game.board.camera3D;
    if (!game.gameStarted || game.gameEnd || !eng::Input::GetPointerDown() || !camera) return;
    if (eng::Input::IsPointerOverUi()) return;
    const eng::Ray ray = camera->ScreenPointToRay(eng::Input::pointerPosition());
    std::optional<eng::RaycastHit> hit = eng::Physics::Raycast(ray);
    if (!hit || !hit->object) return;
    eng::Log::Info("タッチ: " + hit->object->name());
    if (!hit->object->CompareTag("Piece")) return;
    // Told before EraseJudge, while the tapped tile is still on the board.
    BlockerHighlight::OnTileTapped(game, hit->object->GetComponent<Piece>());
    EraseJudge(hit->object->GetComponent<Piece>(), true);
}

void TileSelection::EraseAction(Piece* piece1, Piece* piece2) {
    if (!piece1 || !piece2 || piece1->haiName() != piece2->haiName()) return;
    if (piece1->haiName() == HaiName::G2) {
        eng::Log::Info("<color=red>埃発生</color>");
        // eraseCount still excludes this pair, as UpdatePiece runs afterwards. A G1 pair erased
        // first sees 0 and costs time, one erased second sees 1 and does not.
        if (dustGimmick) dustGimmick->DispDust();
    } else if (piece1->haiName() == HaiName::G1 && eraseCount % 2 == 1) {
        eng::Log::Info("<color=red>時間減らない</color>");
        GameSound::PlaySe("SE_blockerase");
    } else if (piece1->haiName() == HaiName::G1) {
        eng::Log::Info("<color=red>時間減る</color>");
        GameSound::PlaySe("SE_gimmickbucket");
        game.timer.Penalize(GameController::gimmickTime);
        if (bucketGimmickObject) {
            // Switched off first when still showing, because activating an active object would not
            // start it again.
            if (bucketGimmickObject->activeSelf()) bucketGimmickObject->SetActive(false);
            bucketGimmickObject->SetActive(true);
        }
    } else {
        GameSound::PlaySe("SE_blockerase");
    }
}

void TileSelection::UpdatePiece() {
    // Raised before the G1 tiles fetch their texture again, so that the fetch happens under the
    // new count.
    ++eraseCount;
    for (Piece* piece : game.board.pieces) {
        if (piece->acticveFlg() && piece->haiName() == HaiName::G1)
            piece->HaiNameSet(HaiName::G1, game.board.GetHaiTexture(HaiName::G1));
    }
}
