/*
 * Logs erased pairs and puts them back on the board. Recorded stores each erase, and Step empties
 * the log after a deal and runs the undo window down. UndoLast and RewindToLastWinnable both hand
 * their entries to TakeBack, which restores tiles, counters and clock. They call AfterTakeBack
 * once at the end, so the selection and the free tiles are worked out on the final board.
 */
#include "play/PairUndo.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/Piece.h"

void PairUndo::Recorded(const Piece& tapped, const Piece& kept, float penalty) {
    // The entry must be stored first, because the guard is given the pair read back from the
    // newest entry.
    history.Record({{tapped.tileIndex, kept.tileIndex}, penalty});
    game.guard.Erased(history.Entries().back().pair);
}

void PairUndo::Step() {
    // A deal ends with the game started: the stage's first, and each shuffle's.
    if (game.gameStarted && !wasStarted) {
        // Entries name tiles by index, so those of the previous deal must go before play on the
        // new one.
        history.Clear();
        game.guard.Dealt();
    }
    wasStarted = game.gameStarted;
    if (game.gameStarted && !game.gameEnd && !game.PlayHeld()) history.Tick(eng::Time::deltaTime());
    if (undoButton) {
        const bool usable = CanUndo();
        // The button is touched only when its state changes, not on every frame.
        if (undoButton->IsInteractable() != usable) undoButton->SetInteractable(usable);
    }
    if (undoGauge) undoGauge->fillAmount = history.UndoSecondsLeft() / EraseHistory::UndoWindow;
}

bool PairUndo::CanUndo() const {
    return history.UndoOffered() && game.gameStarted && !game.gameEnd && !game.PlayHeld() &&
           !game.itemUsing && !game.isEffect && !game.items.itemPending;
}

void PairUndo::UndoLast() {
    // Step sets the button once a frame, so the conditions are tested again at the moment of the
    // click.
    if (!CanUndo()) return;
    std::optional<EraseHistory::Entry> last = history.TakeUndo();
    if (!last) return;
    TakeBack(*last);
    GameSound::PlaySe("SE_blockselect");
    AfterTakeBack();
}

bool PairUndo::RewindToLastWinnable() {
    // CanUndo is not asked here: held play or an item in use does not stop a rewind.
    if (!game.gameStarted || game.gameEnd) return false;
    std::vector<EraseHistory::Entry> undone = history.RewindToLastWinnable();
    if (undone.empty()) return false;
    for (const EraseHistory::Entry& entry : undone) TakeBack(entry);
    // The board has a pair again: the no-pair panel has nothing more to say.
    if (game.checkmateChecking) {
        game.checkmateChecking = false;
        if (FailedConfirmPanel* panel = game.items.failedConfirmPanel) panel->CloseCheckmate();
    }
    AfterTakeBack();
    return true;
}

void PairUndo::TakeBack(const EraseHistory::Entry& entry) {
    BoardModel* model = game.board.model.get();
    const std::vector<Piece*>& pieces = game.board.pieces;
    if (!model) return;
    // The selected tile comes back before the tapped one, the reverse of the order in which
    // Recorded names them.
    for (int tile : {entry.pair.second, entry.pair.first}) {
        if (tile < 0 || tile >= static_cast<int>(pieces.size())) continue;
        // The model's record is restored before the object is shown, as KeepSet takes the tint
        // from that record.
        model->Unerase(tile);
        Piece* piece = pieces[static_cast<size_t>(tile)];
        piece->object()->SetActive(true);
        piece->KeepSet(false);
    }
    TileSelection& selection = game.selection;
    // One entry is one erase but two tiles; both counters stop at 0.
    selection.eraseCount = std::max(0, selection.eraseCount - 1);
    selection.deleteBlock = std::max(0, selection.deleteBlock - 2);
    if (entry.penalty > 0.0f) {
        // The penalty's seconds come back; the stars follow the time as the clock keeps them.
        GameClock& clock = game.timer.clock;
        clock.time += entry.penalty;
        // Stars compare whole seconds: 55.5 left plus a penalty of 10 gives 65, which regains a
        // star set at 60 but not one at 66. Flags are only switched on here, never off.
        const int whole = static_cast<int>(clock.time);
        const MstStage& stage = game.board.masterStage;
        if (clock.time > 0.0f) clock.starHeld[0] = true;
        if (whole >= stage.star2Time) clock.starHeld[1] = true;
        if (whole >= stage.star3Time) clock.starHeld[2] = true;
        game.timer.ShowClock();
    }
    ++undoneCount;
}

void PairUndo::AfterTakeBack() {
    TileSelection& selection = game.selection;
    // A half-made selection is dropped, so the next tap starts a new pair on the changed board.
    if (selection.keepPiece) {
        selection.keepPiece->KeepSet(false);
        selection.keepPiece = nullptr;
    }
    // The time tiles show what the next erase costs, now one erase earlier.
    for (Piece* piece : game.board.pieces) {
        if (piece->acticveFlg() && piece->haiName() == HaiName::G1)
            piece->HaiNameSet(HaiName::G1, game.board.GetHaiTexture(HaiName::G1));
    }
    selection.UsePieceCheck();
    game.guard.TookBack();
}

void PairUndo::Publish() {
    // These functions capture this object and read its state when called, so their scopes are kept
    // as a member and end with it.
    published.emplace_back("game.undo", [this] { return CanUndo() ? "true" : "false"; });
    published.emplace_back("game.undoLeft", [this] {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", history.UndoSecondsLeft());
        return std::string(text);
    });
    published.emplace_back("game.undone", [this] { return std::to_string(undoneCount); });
    published.emplace_back("game.history", [this] { return std::to_string(history.Depth()); });
}
