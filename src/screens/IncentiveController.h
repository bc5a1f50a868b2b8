#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "online/Incentive.h"

namespace Orrin {

class IncentiveEventBase;

// A place in a scene (a spot) that asks the fetched prompt list whether a prompt shows there now.
class IncentiveController : public eng::Component {
  public:
    int _spot = 0;
    // Judge each time the component becomes enabled.
    bool _onEnable = false;
    std::vector<eng::Ref<IncentiveEventBase>> _incentiveEventList;

    void OnEnable() override;

    // False without a fetched, non-empty list; otherwise the judgment of this spot.
    bool Judge();
    // Records that the player followed the judged prompt's link.
    void Last();
    // Opens the judged prompt's link.
    void OpenUrl();

    const std::optional<IncentiveDto>& JudgedDto() const { return dto_; }

  protected:
    std::shared_ptr<Incentive> incentive_;
    std::optional<IncentiveDto> dto_;
};

}  // namespace Orrin
