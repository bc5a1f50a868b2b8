#include "play/AutoPlayer.h"

#include <vector>

#include "board/ListShuffle.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/HelpWindow.h"
#include "play/Piece.h"

eng::Routine AutoPlayer::DebugClear() {
    while (!game.gameEnd) {
        if (game.gameStarted && debugClear) {
            HelpWindow* help = game.helpWindow;
            FailedConfirmPanel* panel = game.items.failedConfirmPanel;
            // The automatic player reads past a tutorial page as a player would.
            if (help && help->IsTutorialOpen()) {
                help->ClickOK();
            } else if (GameFlags::QuitWhenEnded && panel && panel->isOpen()) {
                // A run that has to end by itself gives up when the stage fails.
                panel->ClickGiveUp();
            } else if (!game.PlayHeld()) {
                // Behind a dialog, the pause or the wall of a quit the board is not played.
                DebugClearStep();
            }
        }
        co_await eng::NextFrame();
    }
}

bool AutoPlayer::DebugClearStep() {
    auto& recorded = game.board.debugClearPieceList;
    Piece*& keepPiece = game.selection.keepPiece;
    if (!debugClearProhibit && debugClearTurn < static_cast<int>(recorded.size())) {
        auto [first, second] = recorded[static_cast<size_t>(debugClearTurn++)];
        if (keepPiece) keepPiece->KeepSet(false);
        keepPiece = first;
        first->KeepSet(true);
        const int before = game.board.RemainingCount();
        game.selection.EraseJudge(second, false);
        if (game.board.RemainingCount() != before) return true;
        // The recorded solution no longer fits the board: play on greedily.
        if (keepPiece) keepPiece->KeepSet(false);
        keepPiece = nullptr;
        debugClearProhibit = true;
    }
    return GreedyStep();
}

bool AutoPlayer::GreedyStep() {
    Piece*& keepPiece = game.selection.keepPiece;
    std::vector<Piece*> order;
    for (Piece* piece : game.board.pieces) {
        if (piece->acticveFlg()) order.push_back(piece);
    }
    ShuffleList(order, game.shuffleRandom);
    for (Piece* t : order) {
        if (!t->useFlg() || t->haiName() == HaiName::None) continue;
        for (Piece* other : order) {
            if (other == t || !other->acticveFlg() || !other->useFlg() || other->haiName() != t->haiName())
                continue;
            if (keepPiece) keepPiece->KeepSet(false);
            keepPiece = t;
            t->KeepSet(true);
            game.selection.EraseJudge(other, false);
            if (game.board.RemainingCount() == 0) game.board.clearCheckSuccess = true;
            return true;
        }
    }
    return false;
}
