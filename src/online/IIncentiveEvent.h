#pragma once

namespace Orrin {

class IncentiveController;

// Something told the outcome each time a controller judges its spot.
class IIncentiveEvent {
  public:
    virtual ~IIncentiveEvent() = default;
    virtual void OnJudge(bool judge, IncentiveController* controller) = 0;
};

}  // namespace Orrin
