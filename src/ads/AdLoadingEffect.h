#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// The spinner of the ad waiting overlay: turns its image a step every twentieth of a real second.
class AdLoadingEffect : public eng::Component {
  public:
    eng::Ref<eng::Object> loadingImage;
    float rotateTimer = 0.f;
    float angle = 30.f;

    void Update() override;
};
