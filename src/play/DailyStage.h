#pragma once

#include <string>

#include "board/DailyDeal.h"

// The daily challenge as the Game scene plays it: whether the board being played is the day's deal,
// the deal itself, and its start and end. The daily costs no life and gives no stars or diamonds; its
// result goes to the daily record only.
class DailyStage {
  public:
    static bool Active();
    // The deal of the day being played (stage 0 when no daily is on).
    static DailyDeal Deal();
    // The next Game scene plays the deal of the day; Finish goes back to ordinary stages.
    static void Begin(int day);
    static void Finish();
    // The shown name of the board: the daily's, or "Stage N".
    static std::string BoardName(int stageNumber);
};
