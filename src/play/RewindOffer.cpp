/*
 * Runs the offer to go back to the last winnable position. Open decides once whether the rewind is
 * free, taken from stock or paid in diamonds, and shows the matching pattern. The three buttons
 * check that choice and meet in Rewind, which ends the offer and moves the board; Decline ends it
 * without a move. offerOpen guards them all, so one opening gives one answer.
 */
#include "play/RewindOffer.h"

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "play/DiamondExchangeManager.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

int RewindOffer::Price() {
    return DiamondExchangeManager::Price[static_cast<size_t>(
        DiamondExchangeManager::ExchangeType::ItemShuffle)];
}

bool RewindOffer::UndoReaches() const {
    if (!gameController) return false;
    const PairUndo& undo = gameController->undo;
    // With 5 pairs in the history, a last winnable depth of 4 is one step back and can be free; 3
    // is two steps back and is not.
    const std::optional<size_t> winnable = undo.history.LastWinnable();
    return undo.CanUndo() && winnable && *winnable + 1 == undo.history.Depth();
}

void RewindOffer::Open() {
    // Asked before the dialog holds play, which would make the undo look unavailable.
    free = UndoReaches();
    stock = SaveData::ItemShuffle() > 0;
    if (freeUsePattern) freeUsePattern->SetActive(free);
    if (stockUsePattern) stockUsePattern->SetActive(!free && stock);
    if (diamondUsePattern) diamondUsePattern->SetActive(!free && !stock);
    if (priceText) priceText->text = "x" + std::to_string(Price());
    offerOpen = true;
    GameSound::PlaySe("SE_gimmickcurtain");
    if (dialog) dialog->Open();
}

bool RewindOffer::MayRewind() const {
    if (!offerOpen || !gameController) return false;
    const GameController& game = *gameController;
    const EraseHistory& history = game.undo.history;
    // At equal depth the board already stands on that position, so there is nothing to rewind.
    return game.gameStarted && !game.gameEnd && history.LastWinnable() &&
           *history.LastWinnable() < history.Depth();
}

void RewindOffer::FreeRewind() {
    if (!MayRewind() || !free) return;
    Rewind();
}

void RewindOffer::StockExchange() {
    // Nothing is taken unless the rewind can follow.
    if (!MayRewind() || free || SaveData::ItemShuffle() <= 0) return;
    SaveData::SetItemShuffle(SaveData::ItemShuffle() - 1);
    Rewind();
}

void RewindOffer::DiamondExchange() {
    if (!MayRewind() || free) return;
    // Rewind runs later, from the confirmation, and so asks MayRewind again.
    DiamondConfirm::Open(
        Price(), [this] { Rewind(); }, DiamondConfirm::AddType::BuyRewind);
}

void RewindOffer::Rewind() {
    if (!MayRewind()) return;
    offerOpen = false;
    answer = 1;
    gameController->undo.RewindToLastWinnable();
    GameSound::PlaySe("SE_itemshuffle");
    if (dialog) dialog->Close();
}

void RewindOffer::Decline() {
    if (!offerOpen) return;
    offerOpen = false;
    answer = 2;
    if (dialog) dialog->Close();
}
