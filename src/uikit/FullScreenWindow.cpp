/*
 * Runs a window's opening and closing as routines over a layer and its content. Each request ends
 * up in Play, which refuses it or records the new state, prepares the content and starts
 * OpenSequence or CloseSequence. The sequences chain the layer fade, the pause and the content
 * motion, and finish in OpenComplete or CloseComplete. Those clear isAnimated, and until then Play
 * turns down further requests.
 */
#include "uikit/FullScreenWindow.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

WindowMotion::Kind KindOf(FullScreenWindow::AnimType type) {
    using Type = FullScreenWindow::AnimType;
    switch (type) {
        case Type::None:
            return WindowMotion::Kind::None;
        case Type::PoppingScale:
            return WindowMotion::Kind::PoppingScale;
        case Type::Slide_Up:
            return WindowMotion::Kind::Slide_Up;
        case Type::Curtain:
            return WindowMotion::Kind::Curtain;
        case Type::ScaleY:
            return WindowMotion::Kind::ScaleY;
        case Type::LinearScale:
            return WindowMotion::Kind::LinearScale;
        case Type::Alpha:
            return WindowMotion::Kind::Alpha;
        case Type::MoveUp:
            return WindowMotion::Kind::MoveUp;
        case Type::AnimationClip:
            return WindowMotion::Kind::AnimationClip;
    }
    // Reached only by a value outside the enumeration, which then plays no motion.
    return WindowMotion::Kind::None;
}

}  // namespace

eng::CanvasGroup* FullScreenWindow::screenCanvasGroup() {
    if (!_screenCanvasGroup) {
        _screenCanvasGroup = object()->GetComponent<eng::CanvasGroup>();
        if (!_screenCanvasGroup) _screenCanvasGroup = object()->AddComponent<eng::CanvasGroup>();
    }
    return _screenCanvasGroup.Get();
}

// Runs again on later calls, so a content window assigned late still gets its rectangle, while one
// set by hand is kept.
void FullScreenWindow::Resolve() {
    if (!contentWindowTransform && contentWindow) {
        contentWindowTransform = contentWindow->GetComponent<eng::RectTransform>();
    }
}

bool FullScreenWindow::openFlag() {
    Resolve();
    return openFlagValue;
}

// Tells what is showing, not what was asked for: it is false while an opening layer fades with its
// content off, and still true while closing content is animating. Without a content window it is
// false.
bool FullScreenWindow::isOpened() {
    return screenCanvasGroup()->object()->activeSelf() && contentWindow && contentWindow->activeSelf();
}

void FullScreenWindow::Initialize(bool isOpen) {
    if (!contentWindow) return;
    WindowMotion::Initialize(rest, *contentWindow.Get(), contentWindowTransform.Get(), isOpen);
}

void FullScreenWindow::SetOpenFlag(bool value) {
    Play(value, value ? openAnimType : closeAnimType);
}

// The type is taken when the request is made, so a one-off type given to Open or Close is the one the
// content plays, even though the content starts only after the layer has faded.
void FullScreenWindow::Play(bool value, AnimType type) {
    // Refused requests are dropped, not queued: a close asked for during the opening has to be
    // asked for again.
    if (isAnimated || value == openFlagValue) return;
    Resolve();
    // The flag changes at the start of the motion, so openFlag already gives the new state while
    // the window is still moving.
    openFlagValue = value;
    eng::Object* layer = screenCanvasGroup()->object();
    // CloseComplete left the layer inactive, so an opening has to switch it on before it can fade.
    if (!layer->activeSelf()) layer->SetActive(true);
    if (endMyFillter) endMyFillter->SetActive(true);
    isAnimated = true;
    Initialize(value);
    // The objects hidden by the opening return before the closing motion, so they are there as the
    // layer clears.
    if (!value) ShowHiddenObjects(true);
    // Without a motion the groups jump straight to the alpha at which the fades would end, and
    // completion runs inside this call.
    if (type == AnimType::None) {
        screenCanvasGroup()->alpha = value ? 1.f : 0.f;
        if (contentCanvasGroup) contentCanvasGroup->alpha = value ? 1.f : 0.f;
        value ? OpenComplete() : CloseComplete();
        return;
    }
    Host().StartRoutine(value ? OpenSequence(type) : CloseSequence(type));
}

eng::Routine FullScreenWindow::Span() {
    // A pause of zero or less ends here without waiting.
    if (animSpanTime <= 0.f) co_return;
    if (ignoreTimeScale) {
        co_await eng::WaitRealSeconds(animSpanTime);
    } else {
        co_await eng::WaitGameSeconds(animSpanTime);
    }
}

eng::Routine FullScreenWindow::Content(AnimType type, bool opening) {
    std::shared_ptr<const eng::AnimationClip> clip = opening ? openAnimationClip : closeAnimationClip;
    // A clip motion without a clip plays ScaleY instead.
    if (type == AnimType::AnimationClip && !clip) type = AnimType::ScaleY;
    if (!contentWindow) co_return;
    eng::Ref<eng::Component> self = this;
    eng::RoutineHandle fade;
    // The content's fade runs beside its motion and is given the same duration.
    if (contentCanvasGroup) {
        fade = Host().StartRoutine(
            WindowMotion::FadeGroup(self, contentCanvasGroup, opening, contentAnimTime, ignoreTimeScale));
    }
    const WindowMotion::Kind kind = KindOf(type);
    co_await WindowMotion::Run(
        self, contentAnimTime, ignoreTimeScale,
        [this, kind, opening, clip](float t) {
            if (contentWindow) {
                WindowMotion::Apply(kind, opening, t, *contentWindow.Get(), contentWindowTransform.Get(),
                                    clip.get());
            }
        },
        [this, kind, opening, clip] {
            if (contentWindow) {
                WindowMotion::ApplyEnd(kind, opening, *contentWindow.Get(), contentWindowTransform.Get(),
                                       clip.get());
            }
        });
    // Waiting for the fade as well keeps the sequence from completing while the content is still
    // fading.
    co_await fade;
}

eng::Routine FullScreenWindow::OpenSequence(AnimType type) {
    eng::Ref<eng::Component> self = this;
    // The content stays off until the layer has faded in and the pause is over.
    if (contentWindow) contentWindow->SetActive(false);
    co_await WindowMotion::FadeGroup(self, screenCanvasGroup(), true, screenAnimTime, ignoreTimeScale);
    // The component may be destroyed during any wait, so the reference is tested before members
    // are touched again.
    if (!self) co_return;
    co_await Span();
    if (!self) co_return;
    if (contentWindow) contentWindow->SetActive(true);
    co_await Content(type, true);
    if (self) OpenComplete();
}

eng::Routine FullScreenWindow::CloseSequence(AnimType type) {
    eng::Ref<eng::Component> self = this;
    co_await Content(type, false);
    if (!self) co_return;
    if (contentWindow) contentWindow->SetActive(false);
    co_await Span();
    if (!self) co_return;
    co_await WindowMotion::FadeGroup(self, screenCanvasGroup(), false, screenAnimTime, ignoreTimeScale);
    if (self) CloseComplete();
}

void FullScreenWindow::Open(AnimType animType, std::vector<eng::Ref<eng::Object>> objectsToHide) {
    // The list is stored before Play because an opening without motion completes, and handles the
    // hidden objects, within that call.
    hideObjects = std::move(objectsToHide);
    Play(true, animType);
}

void FullScreenWindow::Close(AnimType animType) {
    Play(false, animType);
}

void FullScreenWindow::OpenComplete() {
    isAnimated = false;
    // The countdown starts only now, so the opening motion does not use up any of the auto-close
    // time.
    autoCloseCount = autoCloseTime;
    if (endMyFillter) endMyFillter->SetActive(false);
    openCompleteEvent.Invoke();
    ShowHiddenObjects(false);
}

void FullScreenWindow::CloseComplete() {
    isAnimated = false;
    // The layer goes off before the event, so a listener that opens the window again does not have
    // its layer switched off afterwards.
    screenCanvasGroup()->object()->SetActive(false);
    if (endMyFillter) endMyFillter->SetActive(false);
    closeCompleteEvent.Invoke();
}

void FullScreenWindow::Update() {
    // An auto-close time of zero, the default, leaves no countdown to run, and the window stays
    // open.
    if (autoCloseCount <= 0.f) return;
    autoCloseCount -= eng::Time::deltaTime();
    if (autoCloseCount < 0.f) {
        autoCloseCount = 0.f;
        Close();
    }
}
