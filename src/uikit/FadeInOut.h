#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "uikit/ISceneLoadEvent.h"

namespace SceneChangeEffect {

// The full-screen overlay that covers a scene switch: it fades in by a fixed alpha step per frame
// before the old scene goes and fades out after the new one is there. It lives in the boot scene and
// survives every load.
class FadeInOut : public eng::Component, public ISceneLoadEvent {
  public:
    // The live overlay, or null before the boot scene made one.
    static FadeInOut* Instance();
    // True exactly while the overlay's picture is showing; scene switches are refused meanwhile.
    static bool IsActive();

    eng::Ref<eng::Image> image;
    // Alpha change per frame.
    float speed = 0.001f;
    // The colour as last applied; its alpha is the state of the fade.
    glm::vec4 color{0.f, 0.f, 0.f, 0.f};

    void LoadFirst() override;
    void LoadStart() override;
    bool LoadEffectOut() override;
    bool LoadEffectIdle() override;
    bool LoadEffectIn() override;
    void LoadEnd() override;

    // Uncovers from the alpha the overlay has and hides it; for a screen that uncovers itself.
    eng::Routine FadeIn();
    // Covers from clear and stays showing; for a screen that covers itself.
    eng::Routine FadeOut();

    void Awake() override;
    void Start() override;

  private:
    void Show(float alpha);
    void Apply();
};

}  // namespace SceneChangeEffect
