#pragma once

#include "engine/core/Callback.h"

// How the Game scene spends and refunds diamonds for items and continues until the scene has the
// game's diamond dialog: a purchase runs its effect first and then takes the price, and is refused
// (nothing runs, nothing is taken) when the player holds too few diamonds.
class ItemDiamonds {
  public:
    // The reasons of a diamond change, numbered as the server reports them.
    enum class AddType {
        ShuffleRefund = 5,
        ContinueShuffle = 7,
        ContinueTime = 8,
        BuyShuffle = 9,
        BuyHint = 10,
        BuyPause = 11,
    };

    static void Open(int needNum, eng::Action okAction, AddType addType);
    static void AddDiamond(int addNum, AddType addType);
};
