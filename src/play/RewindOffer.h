#pragma once

#include "engine/core/Component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;
class GameController;

// The offer made when an erase has left the board unwinnable: rewind to the last winnable position for
// the price of a shuffle, taken from the shuffle stock, or paid in diamonds when the stock is empty.
// When that position is one pair back and the undo could still take the pair back, the rewind is the
// undo and costs nothing, as the undo does. Declining closes it and play goes on.
class RewindOffer : public eng::Component {
  public:
    DialogOpenClose* dialog = nullptr;
    GameController* gameController = nullptr;
    eng::Text* priceText = nullptr;
    eng::Object* stockUsePattern = nullptr;
    eng::Object* diamondUsePattern = nullptr;
    eng::Object* freeUsePattern = nullptr;
    bool stock = false;
    // The rewind is the free undo of the last pair.
    bool free = false;
    // The offer stands: one choice per opening.
    bool offerOpen = false;
    // What the player chose: 0 none yet, 1 rewound, 2 declined.
    int answer = 0;

    static int Price();

    void Open();
    // The use-stock button: one shuffle from the stock.
    void StockExchange();
    // The pay button: the shuffle's price in diamonds, asked for by the diamond dialog.
    void DiamondExchange();
    // The free rewind's button: the last pair taken back, as the undo would.
    void FreeRewind();
    // The keep-playing button.
    void Decline();

  private:
    // Whether the offer stands and there is a position to go back to.
    bool MayRewind() const;
    // Whether the undo alone reaches the last winnable position now.
    bool UndoReaches() const;
    void Rewind();
};
