#include "play/PlaySeams.h"

#include "engine/core/Log.h"
#include "online/HistoryManager.h"

PlaySeams PlaySeams::Defaults() {
    PlaySeams seams;
    seams.insertStage = [](const StageReport& r) {
        HistoryManager::InsertStage(r.stageId, r.result, r.remainTime, r.clearTime, r.deleteBlock, r.oldStar,
                                    r.getStar, r.allStar, r.useItem[0], r.useItem[1], r.useItem[2],
                                    r.useContinue[0], r.useContinue[1], r.useContinue[2], r.debug);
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
