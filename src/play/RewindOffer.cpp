#include "play/RewindOffer.h"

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

void RewindOffer::Open() {
    stock = SaveData::ItemShuffle() > 0;
    if (stockUsePattern) stockUsePattern->SetActive(stock);
    if (diamondUsePattern) diamondUsePattern->SetActive(!stock);
    if (priceText) priceText->text = "x" + std::to_string(Price());
    offerOpen = true;
    GameSound::PlaySe("SE_gimmickcurtain");
    if (dialog) dialog->Open();
}

bool RewindOffer::MayRewind() const {
    if (!offerOpen || !gameController) return false;
    const GameController& game = *gameController;
    const EraseHistory& history = game.undo.history;
    return game.gameStarted && !game.gameEnd && history.LastWinnable() &&
           *history.LastWinnable() < history.Depth();
}

void RewindOffer::StockExchange() {
    // Nothing is taken unless the rewind can follow.
    if (!MayRewind() || SaveData::ItemShuffle() <= 0) return;
    SaveData::SetItemShuffle(SaveData::ItemShuffle() - 1);
    Rewind();
}

void RewindOffer::DiamondExchange() {
    if (!MayRewind()) return;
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
