#pragma once

#include "engine/core/Component.h"
#include "online/IIncentiveEvent.h"

namespace Orrin {

// A scene part that hears a controller's judgments and can mark its prompt as followed.
class IncentiveEventBase : public eng::Component, public IIncentiveEvent {
  public:
    void OnJudge(bool judge, IncentiveController* controller) override;
    void Last();

    IncentiveController* controller() const { return controller_; }
    bool lastJudge() const { return lastJudge_; }

  private:
    IncentiveController* controller_ = nullptr;
    bool lastJudge_ = false;
};

}  // namespace Orrin
