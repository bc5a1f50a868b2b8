#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Fits a camera's picture of a fixed shape (9:16 unless set) on any screen, centred, with bars on the
// sides that have room to spare.
class AdjustAspect : public eng::Clonable<AdjustAspect> {
  public:
    static constexpr float Width = 9.0f;
    static constexpr float Height = 16.0f;

    eng::Ref<eng::Camera> target;  // the own object's camera when unset
    float width = Width;
    float height = Height;

    AdjustAspect() = default;
    AdjustAspect(const AdjustAspect& other) = default;

    // Fits the camera on its object for 9:16 (a log line and no change when there is none).
    static void Adjust(eng::Object* cameraObject);
    // Fits a camera for width:height on the current screen; a missing camera is logged and nothing
    // changes.
    static void Adjust(eng::Camera* camera, float width, float height);

    void OnEnable() override;
    void OnCloned(const eng::CloneMap& map) override;
};
