/*
 * Stores the latest judgment with its controller, so a later Last goes back to that controller.
 */
#include "screens/IncentiveEventBase.h"

#include "screens/IncentiveController.h"

namespace Orrin {

void IncentiveEventBase::OnJudge(bool judge, IncentiveController* controller) {
    lastJudge_ = judge;
    controller_ = controller;
}

void IncentiveEventBase::Last() {
    if (controller_) controller_->Last();
}

}  // namespace Orrin
