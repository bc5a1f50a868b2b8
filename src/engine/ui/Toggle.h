#pragma once

#include "engine/core/Pressable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;
class ToggleGroup;

// An on/off control; a tap flips it (within its group's rules) and its check graphic shows while on.
class Toggle : public Clonable<Toggle, Selectable>, public Pressable {
  public:
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;
    // A player's tap (or a press standing for one), heard before the value flips; never a change from code.
    UiEvent<> onClick;

    bool isOn() const { return isOn_; }
    // Goes through the group's rules; listeners hear of a change when notify is set.
    void SetIsOn(bool value, bool notify = true);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent&) override;
    // Flips the toggle from code, as a tap would; false when it is not interactable or not shown.
    bool Press() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

  private:
    friend class ToggleGroup;
    // Sets the value without asking the group.
    void Set(bool value, bool notify);
    void ShowCheck();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace eng
