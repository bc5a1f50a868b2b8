#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DirectionalLight.h"

namespace eng {

// A directional light on its object, shining along the object's forward (+Z) axis.
class Light : public Clonable<Light> {
  public:
    Color color = Color(1.0f, 0.94f, 0.84f);
    float intensity = 0.85f;
    Color skyAmbient = Color(0.56f, 0.55f, 0.56f);
    Color groundAmbient = Color(0.32f, 0.28f, 0.26f);
    bool shadows = true;
    float shadowStrength = 0.65f;

    Light() = default;
    Light(const Light& other) = default;

    DirectionalLight Settings() const;
    // The first enabled light on an active object, or null.
    static Light* Sun();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
