/*
 * Keeps one shared, replaceable set of callbacks for the Game scene. Current fills it from
 * Defaults on first use, and callers may then assign their own functions to it. Reset overwrites
 * the same object, so references taken from Current stay valid.
 */
#include "play/PlaySeams.h"

#include <algorithm>
#include <string>

#include "analytics/GoogleAnalytics.h"
#include "engine/core/Log.h"
#include "online/HistoryManager.h"

namespace {

// The event action of a stage's end, by its report's result.
const char* const EndNames[] = {"Clear", "NoMove", "TimeOver", "Quit"};

}  // namespace

PlaySeams PlaySeams::Defaults() {
    PlaySeams seams;
    seams.insertStage = [](const StageReport& r) {
        HistoryManager::InsertStage(r.stageId, r.result, r.remainTime, r.clearTime, r.deleteBlock, r.oldStar,
                                    r.getStar, r.allStar, r.useItem[0], r.useItem[1], r.useItem[2],
                                    r.useContinue[0], r.useContinue[1], r.useContinue[2], r.debug);
        // The result indexes the four event names, so one outside 0 to 3 still reaches the history
        // but sends no event. Negative remaining time is sent as 0.
        if (r.result >= 0 && r.result <= 3)
            Orrin::GoogleAnalytics::LogEvent("Stage", EndNames[r.result], std::to_string(r.stageId),
                                             std::max(0, r.remainTime));
    };
    seams.stageStarted = [](int stageId) {
        Orrin::GoogleAnalytics::LogEvent("Stage", "Start", std::to_string(stageId), std::nullopt);
    };
    seams.stageLocked = [](int) { return false; };
    return seams;
}

PlaySeams& PlaySeams::Current() {
    static PlaySeams current = Defaults();
    return current;
}

void PlaySeams::Reset() {
    Current() = Defaults();
}
