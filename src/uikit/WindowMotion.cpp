/*
 * Computes the transform an animated object has at a given progress, and drives that progress
 * frame by frame in a coroutine. Initialize keeps the resting transform in a Rest the caller owns,
 * Apply maps progress to a position, scale or clip pose, and ApplyEnd writes a final value without
 * easing. Run hands elapsed / duration to a step callback and then calls its end callback;
 * FadeGroup is built on it. The class holds no state of its own, so target, rectangle and clip
 * come in as arguments.
 */
#include "uikit/WindowMotion.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "uikit/Ease.h"

void WindowMotion::Initialize(Rest& rest, eng::Object& target, eng::RectTransform* rect, bool isOpen) {
    eng::Transform& transform = target.transform();
    // The first call only records, whatever isOpen says, so it has to run before an animation
    // moves the object; otherwise a half-moved pose would become the rest.
    if (!rest.isInitialized) {
        rest.isInitialized = true;
        rest.defaultPos = rect ? glm::vec3(rect->anchoredPosition(), 0.f) : transform.localPosition();
        rest.defaultScl = transform.localScale();
        rest.defaultRot = transform.localEulerAngles();
        return;
    }
    // A closing leaves the transform as it is; an opening first undoes what an earlier closing
    // left, such as a scale of 0.
    if (!isOpen) return;
    if (rect) {
        rect->SetAnchoredPosition(glm::vec2(rest.defaultPos));
    } else {
        transform.SetLocalPosition(rest.defaultPos);
    }
    transform.SetLocalScale(rest.defaultScl);
    transform.SetLocalEulerAngles(rest.defaultRot);
}

void WindowMotion::SetY(eng::Object& target, eng::RectTransform* rect, float y) {
    // With a rectangle the move goes to the anchored position, the same value Initialize records,
    // and x is left alone.
    if (rect) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        return;
    }
    glm::vec3 position = target.transform().localPosition();
    position.y = y;
    target.transform().SetLocalPosition(position);
}

void WindowMotion::SetUniformScale(eng::Object& target, float scale) {
    target.transform().SetLocalScale(glm::vec3(scale));
}

void WindowMotion::SetScaleY(eng::Object& target, float scale) {
    glm::vec3 current = target.transform().localScale();
    current.y = scale;
    target.transform().SetLocalScale(current);
}

void WindowMotion::Apply(Kind kind, bool opening, float t, eng::Object& target, eng::RectTransform* rect,
                         const eng::AnimationClip* clip) {
    // Closing swaps the two ends of the range: Slide_Up opens from y -1200 to 0 and closes from 0
    // to -1200. t can go slightly above 1 on the last step, since Run does not clamp it.
    switch (kind) {
        case Kind::PoppingScale:
            SetUniformScale(target, opening ? Ease::OutBack(0.f, 1.f, t) : Ease::InBack(1.f, 0.f, t));
            break;
        case Kind::Slide_Up:
            SetY(target, rect,
                 opening ? Ease::OutBack(-OutScreenY, 0.f, t) : Ease::InBack(0.f, -OutScreenY, t));
            break;
        case Kind::Curtain:
            SetY(target, rect,
                 opening ? Ease::InOutQuart(OutScreenY, 0.f, t) : Ease::InOutQuart(0.f, OutScreenY, t));
            break;
        case Kind::ScaleY:
            SetScaleY(target, opening ? Ease::InOutQuart(0.f, 1.f, t) : Ease::InOutQuart(1.f, 0.f, t));
            break;
        case Kind::LinearScale:
            SetUniformScale(target, opening ? Ease::Linear(linearScaleMin, 1.f, t)
                                            : Ease::Linear(1.f, linearScaleMin, t));
            break;
        case Kind::MoveUp:
            SetY(target, rect, opening ? Ease::Linear(moveUpY, 0.f, t) : Ease::Linear(0.f, moveUpY, t));
            break;
        case Kind::AnimationClip:
            // Closing plays the clip backwards: with length 2 and t 0.25 it samples at 1.5.
            if (clip) eng::Animator::SampleClip(target, *clip, clip->length * (opening ? t : 1.f - t));
            break;
        case Kind::None:
        case Kind::Alpha:
            break;
    }
}

void WindowMotion::ApplyEnd(Kind kind, bool opening, eng::Object& target, eng::RectTransform* rect,
                            const eng::AnimationClip* clip) {
    const float scaleEnd = opening ? 1.f : 0.f;
    switch (kind) {
        case Kind::PoppingScale:
            SetUniformScale(target, scaleEnd);
            break;
        case Kind::Slide_Up:
            SetY(target, rect, opening ? 0.f : -OutScreenY);
            break;
        case Kind::Curtain:
            SetY(target, rect, opening ? 0.f : OutScreenY);
            break;
        case Kind::ScaleY:
            SetScaleY(target, scaleEnd);
            break;
        case Kind::LinearScale:
            SetScaleY(target, opening ? 1.f : linearScaleMin);
            break;
        case Kind::AnimationClip:
            if (clip) eng::Animator::SampleClip(target, *clip, opening ? clip->length : 0.f);
            break;
        case Kind::MoveUp:
        case Kind::None:
        case Kind::Alpha:
            break;
    }
}

eng::Routine WindowMotion::Run(eng::Ref<eng::Component> owner, float duration, bool ignoreTimeScale,
                               std::function<void(float)> step, std::function<void()> end) {
    float counter = 0.f;
    while (owner) {
        // A duration of 0 goes straight to end without a step, so the division below never sees 0.
        if (counter < duration) {
            counter += ignoreTimeScale ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
            // The time is added before the step, so with a duration of 0.2 s and frames of 0.05 s
            // the first t is 0.25, not 0.
            step(counter / duration);
            co_await eng::NextFrame();
            continue;
        }
        end();
        co_return;
    }
}

eng::Routine WindowMotion::FadeGroup(eng::Ref<eng::Component> owner, eng::Ref<eng::CanvasGroup> group,
                                     bool in, float duration, bool ignoreTimeScale) {
    co_await Run(
        owner, duration, ignoreTimeScale,
        [group, in](float t) {
            if (group) group->alpha = in ? t : 1.f - t;
        },
        [group, in] {
            if (group) group->alpha = in ? 1.f : 0.f;
        });
}
