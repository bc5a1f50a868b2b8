/*
 * Holds the daily mode in the single global GameFlags::DailyDay, where a positive day means the
 * daily is on.
 */
#include "play/DailyStage.h"

#include "board/StageData.h"
#include "flags/GameFlags.h"
#include "uikit/Localization.h"

bool DailyStage::Active() {
    return GameFlags::DailyDay > 0;
}

DailyDeal DailyStage::Deal() {
    if (!Active()) return {};
    return DailyDeal::ForDay(GameFlags::DailyDay, StageData::STAGE_MAX());
}

void DailyStage::Begin(int day) {
    // Zero and negative days are stored as 0, which leaves the daily off.
    GameFlags::DailyDay = day > 0 ? day : 0;
}

void DailyStage::Finish() {
    GameFlags::DailyDay = 0;
}

std::string DailyStage::BoardName(int stageNumber) {
    if (Active()) return Localization::GetText("DailyBoard");
    return Localization::GetText("t1") + " " + std::to_string(stageNumber);
}
