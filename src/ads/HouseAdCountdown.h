#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// The seconds left of a test video on its panel, counted down in real time.
class HouseAdCountdown : public eng::Component {
  public:
    eng::Ref<eng::Text> text;
    float secondsLeft = 0.f;

    void Update() override;
    void Show();
};
