/*
 * Fades a full-screen picture by changing its alpha one step per call, for SceneLoaderThread's
 * step routines or its own coroutines. The working colour lives in the component: Show takes it
 * from the image, the effect steps change it, and Apply writes it back.
 */
#include "uikit/FadeInOut.h"

#include "engine/core/Object.h"

namespace SceneChangeEffect {

namespace {

eng::Ref<FadeInOut>& Current() {
    static eng::Ref<FadeInOut> current;
    return current;
}

}  // namespace

FadeInOut* FadeInOut::Instance() {
    return Current().Get();
}

bool FadeInOut::IsActive() {
    FadeInOut* fade = Instance();
    return fade && fade->image && fade->image->object()->activeSelf();
}

void FadeInOut::Awake() {
    Current() = this;
}

// Registers again after Awake, so the instance that woke or started last is the current one.
void FadeInOut::Start() {
    Current() = this;
}

void FadeInOut::Show(float alpha) {
    if (!image) return;
    image->object()->SetActive(true);
    color = image->color;
    color.a = alpha;
    Apply();
}

void FadeInOut::Apply() {
    if (image) image->color = color;
}

void FadeInOut::LoadFirst() {
    Show(1.f);
}

void FadeInOut::LoadStart() {
    Show(0.f);
}

bool FadeInOut::LoadEffectOut() {
    // The step is per call, not per second. With speed 0.25 from alpha 0, the fourth call reaches
    // 1 and returns true. Without an image the alpha still counts, so a scene change can finish.
    color.a += speed;
    bool covered = color.a >= 1.f;
    if (covered) color.a = 1.f;
    Apply();
    return covered;
}

// The fade has nothing to animate while covered, so a waiting step may pass at once.
bool FadeInOut::LoadEffectIdle() {
    return true;
}

// Continues from the alpha the covering steps or LoadFirst left behind, normally 1.
bool FadeInOut::LoadEffectIn() {
    color.a -= speed;
    bool clear = color.a <= 0.f;
    if (clear) color.a = 0.f;
    Apply();
    return clear;
}

void FadeInOut::LoadEnd() {
    if (image) image->object()->SetActive(false);
}

// Does not show the picture itself, so it must already be visible and covering.
eng::Routine FadeInOut::FadeIn() {
    while (!LoadEffectIn()) co_await eng::NextFrame();
    LoadEnd();
}

// Leaves the picture active and opaque at the end, ready for FadeIn.
eng::Routine FadeInOut::FadeOut() {
    LoadStart();
    while (!LoadEffectOut()) co_await eng::NextFrame();
}

}  // namespace SceneChangeEffect
