#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;

// A control the player can press: it is interactable or not (its own flag and the canvas groups
// above), and shows its state on a target graphic by a colour tint or a sprite swap.
class Selectable : public Component, public PointerHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };

    struct ColorBlock {
        glm::vec4 normal{1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;  // real seconds
    };
    // Sprites a sprite swap shows instead of the target image's own; empty keeps the own sprite.
    struct SpriteState {
        std::string pressedSprite;
        std::string disabledSprite;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // the own graphic when unset

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

  protected:
    // Shows the current state at once (no fade).
    void ApplyStateNow();

  private:
    void ApplyState(bool instant);

    bool interactable_ = true;
    bool pressed_ = false;
    std::string ownSprite_;
    bool ownSpriteKnown_ = false;
    glm::vec4 fadeFrom_{1.0f};
    glm::vec4 fadeTo_{1.0f};
    float fadeElapsed_ = 0.0f;
};

}  // namespace eng
