/*
 * Opens and closes a window with an optional animation. Open and Close both go through
 * SetOpenFlag, which starts the motion routines or finishes at once; OpenComplete or CloseComplete
 * then clears isAnimated and raises the event. While isAnimated is set, further requests are
 * dropped. Update runs the countdown to an automatic close that OpenComplete starts.
 */
#include "uikit/Window.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

WindowMotion::Kind KindOf(Window::AnimType type) {
    switch (type) {
        case Window::AnimType::None:
            return WindowMotion::Kind::None;
        case Window::AnimType::PoppingScale:
            return WindowMotion::Kind::PoppingScale;
        case Window::AnimType::Slide_Up:
            return WindowMotion::Kind::Slide_Up;
        case Window::AnimType::Curtain:
            return WindowMotion::Kind::Curtain;
        case Window::AnimType::ScaleY:
            return WindowMotion::Kind::ScaleY;
        case Window::AnimType::LinearScale:
            return WindowMotion::Kind::LinearScale;
        case Window::AnimType::Alpha:
            return WindowMotion::Kind::Alpha;
        case Window::AnimType::AnimationClip:
            return WindowMotion::Kind::AnimationClip;
    }
    return WindowMotion::Kind::None;
}

}  // namespace

// Called by other methods before they use window, so it may run many times. Without an assigned
// window the component's own object is used, and the flag starts from its active state.
void Window::Resolve() {
    if (!window) {
        window = object();
        openFlagValue = object()->activeSelf();
    }
    if (!windowTransform) windowTransform = window->GetComponent<eng::RectTransform>();
}

bool Window::openFlag() {
    Resolve();
    return openFlagValue;
}

bool Window::isOpened() {
    Resolve();
    return window->activeSelf();
}

void Window::Initialize(bool isOpen) {
    Resolve();
    WindowMotion::Initialize(rest, *window.Get(), windowTransform.Get(), isOpen);
}

void Window::SetBackgroundRate(float rate) {
    if (background) background->color.a = maxAlpha * rate;
}

void Window::SetOpenFlag(bool value) {
    if (isAnimated) return;
    Resolve();
    // The flag is recorded even when the window is already in that state; then no motion runs and
    // no event is raised.
    openFlagValue = value;
    if (window->activeSelf() == value) return;
    window->SetActive(true);
    if (background) background->object()->SetActive(true);
    if (endMyFillter) endMyFillter->SetActive(true);
    isAnimated = true;
    Initialize(value);

    AnimType type = value ? openAnimType : closeAnimType;
    std::shared_ptr<const eng::AnimationClip> clip = value ? openAnimationClip : closeAnimationClip;
    // Without a clip to play, the window falls back to the ScaleY motion.
    if (type == AnimType::AnimationClip && !clip) type = AnimType::ScaleY;
    if (!value) ShowHiddenObjects(true);

    // This path completes before SetOpenFlag returns: no routine runs, and the completion method
    // sets the background rate itself.
    if (type == AnimType::None) {
        if (canvasGroup) canvasGroup->alpha = value ? 1.f : 0.f;
        value ? OpenComplete() : CloseComplete();
        return;
    }
    WindowThread& host = Host();
    eng::Ref<eng::Component> self = this;
    if (canvasGroup) {
        host.StartRoutine(WindowMotion::FadeGroup(self, canvasGroup, value, animTime, ignoreTimeScale));
    }
    const WindowMotion::Kind kind = KindOf(type);
    host.StartRoutine(WindowMotion::Run(
        self, animTime, ignoreTimeScale,
        [this, kind, value, clip](float t) {
            WindowMotion::Apply(kind, value, t, *window.Get(), windowTransform.Get(), clip.get());
            // With maxAlpha 0.8, t = 0.25 gives alpha 0.2 on opening and 0.6 on closing.
            SetBackgroundRate(value ? t : 1.f - t);
        },
        [this, kind, value, clip] {
            WindowMotion::ApplyEnd(kind, value, *window.Get(), windowTransform.Get(), clip.get());
            SetBackgroundRate(value ? 1.f : 0.f);
            value ? OpenComplete() : CloseComplete();
        }));
}

void Window::Open(AnimType animType, std::vector<eng::Ref<eng::Object>> objectsToHide) {
    hideObjects = std::move(objectsToHide);
    // SetOpenFlag copies the type into its routines before it returns, so the override can be
    // undone straight away.
    AnimType previous = openAnimType;
    openAnimType = animType;
    SetOpenFlag(true);
    openAnimType = previous;
}

void Window::Close(AnimType animType) {
    AnimType previous = closeAnimType;
    closeAnimType = animType;
    SetOpenFlag(false);
    closeAnimType = previous;
}

void Window::OpenComplete() {
    SetBackgroundRate(1.f);
    isAnimated = false;
    autoCloseCount = autoCloseTime;
    if (endMyFillter) endMyFillter->SetActive(false);
    openCompleteEvent.Invoke();
    ShowHiddenObjects(false);
}

void Window::CloseComplete() {
    SetBackgroundRate(0.f);
    // Cleared before the event, so a listener can open the window again.
    isAnimated = false;
    if (window) window->SetActive(false);
    if (background) background->object()->SetActive(false);
    if (endMyFillter) endMyFillter->SetActive(false);
    closeCompleteEvent.Invoke();
}

void Window::Update() {
    // Zero or less means no countdown is running, so an autoCloseTime of zero leaves the window
    // open.
    if (autoCloseCount <= 0.f) return;
    autoCloseCount -= eng::Time::deltaTime();
    if (autoCloseCount < 0.f) {
        // Zeroed before Close, so the next Update stops at its first line.
        autoCloseCount = 0.f;
        Close();
    }
}
