#pragma once

#include <string>

#include "StagePlan.h"
#include "board/MstStage.h"

// One designed stage with what the designer measured on it.
struct DesignedStage {
    StagePlan plan;
    std::string shapeName;
    std::string rules;
    MstStage stage;
    double clearShare = 0.0;  // p: share of random deals the greedy simulation clears
};
