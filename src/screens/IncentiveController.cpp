/*
 * Keeps the prompt judged for one spot in dto_; Last and OpenUrl act on it and do nothing while it
 * is empty.
 */
#include "screens/IncentiveController.h"

#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"
#include "screens/IncentiveEventBase.h"

namespace Orrin {

void IncentiveController::OnEnable() {
    if (_onEnable) Judge();
}

bool IncentiveController::Judge() {
    incentive_ = Incentive::DefaultIncentive();
    if (!incentive_ || incentive_->IncentiveDtoList.empty()) return false;
    // Listeners destroyed since they were added read as null here; dropping them keeps null
    // pointers out of events.
    std::erase_if(_incentiveEventList, [](const eng::Ref<IncentiveEventBase>& e) { return !e; });
    std::vector<IIncentiveEvent*> events;
    for (const auto& listener : _incentiveEventList) events.push_back(listener.Get());
    dto_.reset();
    return incentive_->Judge(_spot, dto_, events, this);
}

void IncentiveController::Last() {
    if (dto_) Incentive::Last(*dto_);
}

void IncentiveController::OpenUrl() {
    if (dto_ && !dto_->url.empty()) eng::Services().links->Open(dto_->url);
}

}  // namespace Orrin
