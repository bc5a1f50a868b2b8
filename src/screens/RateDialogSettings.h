#pragma once

#include <optional>

#include "online/GeneralDto.h"

// What the rate dialog decides with: the server's settings entry for it (none until the app
// information arrives) and its stored progress towards opening, each value flushed when set.
class RateDialogSettings {
  public:
    static constexpr const char* OpenKey = "RateDialog.OpenKey";
    static constexpr const char* ResultCountKey = "RateDialog.ResultCountKey";
    static constexpr const char* NextOpenKey = "RateDialog.NextOpenKey";

    // int1: the counted result at which it first opens; int2 not 0: failures are not counted; int3: how
    // many more counted results to wait after "ask later".
    static std::optional<Orrin::GeneralDto>& generalDto();
    // The dialog opened during this run.
    static inline bool rateFlg = false;

    static bool IsOpened();
    static void SetIsOpened(bool value);
    static int ResultCount();
    static void SetResultCount(int value);
    // -1 until armed.
    static int NextOpen();
    static void SetNextOpen(int value);
};
