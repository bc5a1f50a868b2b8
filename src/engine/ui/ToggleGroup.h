#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off; unless switching off is allowed,
// the one that is on cannot be turned off by tapping it.
class ToggleGroup : public Clonable<ToggleGroup> {
  public:
    bool allowSwitchOff = false;

    // Toggles call these; a toggle joining while on turns the others off.
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Applies a wanted value under the group's rules; false when refused.
    bool Request(Toggle* toggle, bool value, bool notify);
    void SetAllTogglesOff(bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Ref<Toggle>>& Members() const { return members_; }

  private:
    void Prune();
    std::vector<Ref<Toggle>> members_;
};

}  // namespace eng
