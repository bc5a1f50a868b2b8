#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// A counter label showing the player's diamonds; a change counts up or down to the new value over a
// few frames.
class DiamondTextSet : public eng::Component {
  public:
    enum class ItemType { Diamond = 0 };

    ItemType itemType = ItemType::Diamond;
    eng::Ref<eng::Text> uILabel;
    // The value shown.
    float nowDiamon = 0.f;

    // One frame of counting from shown towards target: a tenth of the gap plus one, never past it.
    static float Step(float shown, int target);

    void OnEnable() override;
    void Update() override;
};
