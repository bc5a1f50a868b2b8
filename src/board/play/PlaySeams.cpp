/*
 * Keeps one process-wide set of replaceable functions, filled at first with ones that only log or
 * answer false, which Reset puts back.
 */
#include "board/play/PlaySeams.h"

#include <string>

#include "engine/core/Log.h"

namespace {

std::string Describe(const PlaySeams::StageReport& r) {
    std::string text =
        "stage_id=" + std::to_string(r.stageId) + " result=" + std::to_string(r.result) +
        " remain_time=" + std::to_string(r.remainTime) + " clear_time=" + std::to_string(r.clearTime) +
        " delete_block=" + std::to_string(r.deleteBlock) + " old_star=" + std::to_string(r.oldStar) +
        " get_star=" + std::to_string(r.getStar) + " all_star=" + std::to_string(r.allStar);
    // Numbered from 1 in the text but indexed from 0: useItem[0] prints as use_item_1.
    for (size_t i = 0; i < 3; ++i)
        text += " use_item_" + std::to_string(i + 1) + "=" + std::to_string(r.useItem[i]);
    for (size_t i = 0; i < 3; ++i)
        text += " use_continue_" + std::to_string(i + 1) + "=" + std::to_string(r.useContinue[i]);
    return text + " debug=" + std::to_string(r.debug);
}

}  // namespace

PlaySeams PlaySeams::Defaults() {
    PlaySeams seams;
    seams.insertStage = [](const StageReport& report) {
        eng::Log::Info("InsertStage (not sent): " + Describe(report));
    };
    seams.rateCheck = [](int) { return false; };
    seams.stageLocked = [](int) { return false; };
    seams.openHelp = [] { eng::Log::Info("Help (no window)"); };
    return seams;
}

PlaySeams& PlaySeams::Current() {
    // Built on the first call and returned by reference, so a caller can replace single functions
    // in place.
    static PlaySeams current = Defaults();
    return current;
}

void PlaySeams::Reset() {
    // Assigns into the same static object, so references taken from Current earlier stay valid and
    // see the defaults.
    Current() = Defaults();
}
