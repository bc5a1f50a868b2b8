/*
 * Counts real time down and turns the image by a fixed angle at each expiry, so it keeps turning
 * while game time is paused.
 */
#include "ads/AdLoadingEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AdLoadingEffect::Update() {
    rotateTimer -= eng::Time::unscaledDeltaTime();
    if (rotateTimer >= 0.f) return;
    rotateTimer = 0.05f;
    eng::Object* image = loadingImage.Get();
    if (!image) return;
    const float z = image->transform().eulerAngles().z;
    image->transform().SetEulerAngles({0.f, 0.f, z + angle});
}
