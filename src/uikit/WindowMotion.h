#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

// The moves the window animations make on the object they animate, and the timed loop they run in.
class WindowMotion {
  public:
    // The animations, whichever window kind asks for them.
    enum class Kind {
        None,
        PoppingScale,
        Slide_Up,
        Curtain,
        ScaleY,
        LinearScale,
        Alpha,
        MoveUp,
        AnimationClip
    };

    static constexpr float OutScreenY = 1200.f;
    static constexpr float linearScaleMin = 0.8f;
    static constexpr float moveUpY = -100.f;

    // The resting transform of an animated object: anchored position when it has a layout rectangle.
    struct Rest {
        bool isInitialized = false;
        glm::vec3 defaultPos{0.f};
        glm::vec3 defaultScl{0.f};
        glm::vec3 defaultRot{0.f};
    };
    // The first call records the rest; later calls put it back when opening.
    static void Initialize(Rest& rest, eng::Object& target, eng::RectTransform* rect, bool isOpen);

    // Sets the animated value for progress t of an opening or closing.
    static void Apply(Kind kind, bool opening, float t, eng::Object& target, eng::RectTransform* rect,
                      const eng::AnimationClip* clip);
    // Writes the exact end state.
    static void ApplyEnd(Kind kind, bool opening, eng::Object& target, eng::RectTransform* rect,
                         const eng::AnimationClip* clip);

    // Steps t = elapsed / duration once a frame (unscaled time when asked) while the elapsed time is
    // below the duration, then calls end. Stops without end when the owner is gone.
    static eng::Routine Run(eng::Ref<eng::Component> owner, float duration, bool ignoreTimeScale,
                            std::function<void(float)> step, std::function<void()> end);
    // Fades a group in (t) or out (1 - t) over the duration, exactly 1 or 0 at the end.
    static eng::Routine FadeGroup(eng::Ref<eng::Component> owner, eng::Ref<eng::CanvasGroup> group, bool in,
                                  float duration, bool ignoreTimeScale);

  private:
    static void SetY(eng::Object& target, eng::RectTransform* rect, float y);
    static void SetUniformScale(eng::Object& target, float scale);
    static void SetScaleY(eng::Object& target, float scale);
};
