/*
 * Keeps a list of enabled lights in the order they were enabled; Sun returns the front one, so
 * disabling it hands the role to the next. The list does not own its lights: OnDisable must run
 * before one is destroyed.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace eng {

namespace {

std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

DirectionalLight Light::Settings() const {
    DirectionalLight light;
    light.direction = transform().forward();
    light.color = color;
    light.intensity = intensity;
    light.skyAmbient = skyAmbient;
    light.groundAmbient = groundAmbient;
    light.shadows = shadows;
    light.shadowStrength = shadowStrength;
    return light;
}

Light* Light::Sun() {
    return Registry().empty() ? nullptr : Registry().front();
}

void Light::OnEnable() {
    Registry().push_back(this);
}

void Light::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace eng
