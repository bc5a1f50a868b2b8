/*
 * Drives a dialog through showing and closing. Open activates the object, which makes OnEnable
 * look up the two children, load the animations, play the opening pair and enter the dialog in a
 * shared list. End plays the closing pair and starts a countdown, and Update hides the object when
 * it runs out. A hidden dialog stays listed, so the count checks which ones are active.
 */
#include "uikit/DialogOpenClose.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFastSpeed = 1.2f;
constexpr float kFastCloseSeconds = 0.33333334f;
constexpr float kCloseSeconds = 0.5f;
// What a closing dialog counts down per frame while the game is paused.
constexpr float kPausedFrameSeconds = 0.015f;

std::vector<eng::Ref<DialogOpenClose>>& Dialogs() {
    static std::vector<eng::Ref<DialogOpenClose>> dialogs;
    return dialogs;
}

}  // namespace

const std::vector<eng::Ref<DialogOpenClose>>& DialogOpenClose::OpenDialogList() {
    RemoveNullInstance();
    return Dialogs();
}

void DialogOpenClose::RemoveNullInstance() {
    auto& dialogs = Dialogs();
    // Walking backwards keeps the unchecked positions unchanged by an erase: with dead entries at
    // 1 and 2, both go, while walking forwards would skip the second.
    for (int i = static_cast<int>(dialogs.size()) - 1; i >= 0; --i) {
        if (!dialogs[i]) dialogs.erase(dialogs.begin() + i);
    }
}

int DialogOpenClose::GetOpenedDialogNum() {
    RemoveNullInstance();
    // The dead entries are gone by now, so each one can be dereferenced. Only the dialog's own
    // active flag counts, not that of its parents.
    return static_cast<int>(std::count_if(Dialogs().begin(), Dialogs().end(),
                                          [](const auto& dialog) { return dialog->object()->activeSelf(); }));
}

// Adds an animator when the child has none, so a dialog's layout need not include one; a missing
// child gives null.
eng::Animator* DialogOpenClose::AnimatorOf(eng::Object* target) {
    if (!target) return nullptr;
    if (auto* animator = target->GetComponent<eng::Animator>()) return animator;
    return target->AddComponent<eng::Animator>();
}

std::shared_ptr<const eng::AnimatorController> DialogOpenClose::Load(const char* name) {
    // The library logs a missing or broken file; the dialog then opens and closes without animation.
    return eng::AnimationLibrary::LoadController(name);
}

// A controller that failed to load is null, which leaves the animator without one and stops the
// previous animation from carrying on.
void DialogOpenClose::Play(eng::Animator* animator,
                           const std::shared_ptr<const eng::AnimatorController>& controller) {
    if (!animator) return;
    animator->SetController(nullptr);
    animator->SetController(controller);
}

void DialogOpenClose::OnEnable() {
    closeFlg = false;
    tapedFlg = false;
    frame = object()->Find("Frame");
    backFilter = object()->Find("Back Filter");
    // A missing child is only logged: its animator stays null, and the later steps check for that,
    // so the dialog still opens and closes.
    if (!frame || !backFilter) {
        eng::Log::Error("DialogOpenClose: \"" + object()->Path() +
                        "\" needs the children \"Frame\" and \"Back Filter\"");
    }
    frameAnim = AnimatorOf(frame.Get());
    backFilterAnim = AnimatorOf(backFilter.Get());
    dialogFrameOpenAnim = Load(FrameOpenAnimation);
    dialogFilterOpenAnim = Load(FilterOpenAnimation);
    dialogFrameCloseAnim = Load(FrameCloseAnimation);
    dialogFilterCloseAnim = Load(FilterCloseAnimation);
    Play(frameAnim.Get(), dialogFrameOpenAnim);
    Play(backFilterAnim.Get(), dialogFilterOpenAnim);
    // The speed is set only here; End swaps the controllers without setting it again.
    if (fast) {
        if (frameAnim) frameAnim->SetSpeed(kFastSpeed);
        if (backFilterAnim) backFilterAnim->SetSpeed(kFastSpeed);
    }
    RemoveNullInstance();
    auto& dialogs = Dialogs();
    // OnEnable runs at every showing, so a reopened dialog is looked up first and listed just
    // once.
    if (std::find(dialogs.begin(), dialogs.end(), eng::Ref<DialogOpenClose>(this)) == dialogs.end()) {
        dialogs.emplace_back(this);
    }
}

void DialogOpenClose::Open() {
    object()->SetActive(true);
}

void DialogOpenClose::End() {
    // The flag stays set until the next OnEnable, so repeated taps neither restart the closing
    // animation nor lengthen the countdown.
    if (tapedFlg) return;
    Play(frameAnim.Get(), dialogFrameCloseAnim);
    if (frame) frame->SetActive(true);
    Play(backFilterAnim.Get(), dialogFilterCloseAnim);
    if (backFilter) backFilter->SetActive(true);
    closeFlg = true;
    tapedFlg = true;
    // The countdown is a fixed time, not the animation's own end, so the dialog also closes when
    // no animation could be loaded.
    closeTimer = fast ? kFastCloseSeconds : kCloseSeconds;
}

void DialogOpenClose::Update() {
    if (!closeFlg) return;
    float step = eng::Time::deltaTime();
    // A paused game reports a step of 0, which would keep the dialog open for good. With 0.015 per
    // frame instead, a fast close of 0.333 seconds ends on the 23rd frame.
    closeTimer -= step == 0.f ? kPausedFrameSeconds : step;
    if (closeTimer < 0.f) {
        object()->SetActive(false);
        closeFlg = false;
    }
}
