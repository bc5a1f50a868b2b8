#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

// Gives a control its tap sound: each click of the button or tap of the toggle on its object plays `sound`
// through the sound manager, unless the button is disabled or cannot be pressed. On an element without a
// control it takes the taps itself.
class TapSound : public eng::Clonable<TapSound>, public eng::PointerHandler {
  public:
    eng::Ref<eng::Selectable> selectable;  // found on the own object
    std::string sound = "SE_bt";

    TapSound() = default;
    TapSound(const TapSound& other) : Clonable(other), sound(other.sound) {}

    // Plays the sound for one click when it is set and the control is missing or can be pressed.
    void Click();

    bool HandlesPress() const override { return !selectable; }
    void OnPointerClick(const eng::PointerEvent&) override { Click(); }

    void Awake() override;

  private:
    void Listen(eng::UiEvent<>& clicks);
};
