#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "progress/DiamondConfirm.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;
class GameController;

// The item dialog of the Game scene: it shows one item and offers it from the player's stock, or for
// diamonds when the stock is empty, and then has the controller use it.
class DiamondExchangeManager : public eng::Component {
  public:
    enum class ExchangeType { ItemShuffle = 0, ItemHint = 1, ItemStop = 2 };

    static constexpr std::array<int, 3> Price{5, 5, 5};
    static constexpr std::array<DiamondConfirm::AddType, 3> AddTypes{DiamondConfirm::AddType::BuyShuffle,
                                                                     DiamondConfirm::AddType::BuyHint,
                                                                     DiamondConfirm::AddType::BuyPause};
    static constexpr std::array<const char*, 3> itemNames{"t36", "t38", "t40"};
    static constexpr std::array<const char*, 3> itemDess{"t37", "t39", "t41"};
    // The stage from which each item's button is shown.
    static constexpr std::array<int, 3> ShownFromStage{4, 6, 8};

    ExchangeType exchangeType = ExchangeType::ItemShuffle;
    DialogOpenClose* dialog = nullptr;
    GameController* gameController = nullptr;
    std::array<std::string, 3> itemSprites;
    eng::Image* itemImage = nullptr;
    eng::Text* titleText = nullptr;
    eng::Text* desText = nullptr;
    eng::Text* priceText = nullptr;
    eng::Object* stockUsePattern = nullptr;
    eng::Object* diamondUsePattern = nullptr;
    bool stock = false;
    // The dialog still offers its item: one choice per opening, so a second tap while it closes takes
    // nothing.
    bool offerOpen = false;

    // The stock of an item kind, and setting it.
    static int Stock(ExchangeType type);
    static void SetStock(ExchangeType type, int value);

    void Open(ExchangeType type);
    void Initialize();
    void DiamondExchange();
    void StockExchange();
    void Use();
    // The dialog's close button: the offer ends with it.
    void Close();

  private:
    size_t Index() const { return static_cast<size_t>(exchangeType); }
    // Whether the offer stands and the controller can use the item now.
    bool MayUse() const;
};
