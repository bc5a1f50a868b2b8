/*
 * Offers one item in a dialog and spends either a stocked one or diamonds on it. Open sets the
 * item and starts the offer; StockExchange lowers the saved count and calls Use directly, while
 * DiamondExchange hands Use to the diamond confirmation as its callback. Both ways go through
 * MayUse first and end in Use, which closes the offer and has the controller apply the item.
 */
#include "play/DiamondExchangeManager.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"

int DiamondExchangeManager::Stock(ExchangeType type) {
    switch (type) {
        case ExchangeType::ItemShuffle:
            return SaveData::ItemShuffle();
        case ExchangeType::ItemHint:
            return SaveData::ItemHint();
        case ExchangeType::ItemStop:
            return SaveData::ItemStop();
    }
    return 0;
}

void DiamondExchangeManager::SetStock(ExchangeType type, int value) {
    switch (type) {
        case ExchangeType::ItemShuffle:
            SaveData::SetItemShuffle(value);
            break;
        case ExchangeType::ItemHint:
            SaveData::SetItemHint(value);
            break;
        case ExchangeType::ItemStop:
            SaveData::SetItemStop(value);
            break;
    }
}

void DiamondExchangeManager::Open(ExchangeType type) {
    exchangeType = type;
    // Index() is the enum's number, so the sprites, texts, prices and add types must all keep the
    // order shuffle, hint, stop.
    if (itemImage) itemImage->sprite = itemSprites[Index()];
    if (titleText) titleText->text = Localization::GetText(itemNames[Index()]);
    if (desText) desText->text = Localization::GetText(itemDess[Index()]);
    Initialize();
    offerOpen = true;
    if (dialog) dialog->Open();
}

bool DiamondExchangeManager::MayUse() const {
    // Without a controller the open offer alone decides.
    return offerOpen && (!gameController || gameController->items.CanUse(static_cast<int>(exchangeType)));
}

void DiamondExchangeManager::Initialize() {
    // Taken when the dialog opens and not updated by StockExchange: spending the last item leaves
    // a count of 0, yet Use still passes true to the shuffle.
    stock = Stock(exchangeType) > 0;
    if (stockUsePattern) stockUsePattern->SetActive(stock);
    if (diamondUsePattern) diamondUsePattern->SetActive(!stock);
    if (priceText) priceText->text = "x" + std::to_string(Price[Index()]);
}

void DiamondExchangeManager::DiamondExchange() {
    if (!MayUse()) return;
    // The callback holds this component's pointer, so the component must still exist when it runs.
    DiamondConfirm::Open(
        Price[Index()], [this] { Use(); }, AddTypes[Index()]);
}

void DiamondExchangeManager::StockExchange() {
    // A second tap, or one after the stock ran out, takes nothing.
    if (!MayUse() || Stock(exchangeType) <= 0) return;
    SetStock(exchangeType, Stock(exchangeType) - 1);
    Use();
}

void DiamondExchangeManager::Use() {
    // Ended before anything else, so another tap during the closing fails in MayUse.
    offerOpen = false;
    if (gameController) {
        switch (exchangeType) {
            case ExchangeType::ItemShuffle:
                gameController->UseItemShuffle(stock);
                break;
            case ExchangeType::ItemHint:
                gameController->UseItemHint();
                break;
            case ExchangeType::ItemStop:
                gameController->UseItemStop();
                break;
        }
    }
    GameSound::PlaySe("SE_start");
    if (dialog) dialog->Close();
}

void DiamondExchangeManager::Close() {
    offerOpen = false;
    if (dialog) dialog->Close();
}
