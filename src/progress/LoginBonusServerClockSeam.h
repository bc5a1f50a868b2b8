#pragma once

#include "engine/data/DateTime.h"

// Where the app-information check leaves the server's clock for the daily login bonus until the bonus
// itself exists: the flag that a server time arrived and that time. Nothing reads them yet.
struct LoginBonusServerClockSeam {
    static inline bool LoginFlg = false;
    static inline eng::DateTime LoginTime;
};
