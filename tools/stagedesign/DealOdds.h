#pragma once

#include <cstdint>

#include "board/MstStage.h"

// How often the greedy simulation clears a random deal of a stage (the share p of deals the face
// search accepts), measured with the compact model over a fixed series of deals.
class DealOdds {
  public:
    static double ClearShare(const MstStage& stage, int deals, uint64_t seed = 1);
    // Attempts the face search needs on average: 1 / p (infinite when p is 0).
    static double ExpectedAttempts(double share);
};
