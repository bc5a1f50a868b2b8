#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A pop-up that code opens and closes: its children "Frame" and "Back Filter" play the dialog open and
// close animations, and every dialog shown is counted so the back key can tell whether one is open.
class DialogOpenClose : public eng::Component {
  public:
    static constexpr const char* FrameOpenAnimation = "Animation/DialogFrameOpenAnimation";
    static constexpr const char* FilterOpenAnimation = "Animation/DialogFilterOpenAnimation";
    static constexpr const char* FrameCloseAnimation = "Animation/DialogFrameCloseAnimation";
    static constexpr const char* FilterCloseAnimation = "Animation/DialogFilterCloseAnimation";

    // How many dialogs that still exist are showing.
    static int GetOpenedDialogNum();
    static void RemoveNullInstance();
    // Every dialog that has been shown and still exists (tests and tools).
    static const std::vector<eng::Ref<DialogOpenClose>>& OpenDialogList();

    eng::Ref<eng::Object> frame;
    eng::Ref<eng::Object> backFilter;
    eng::Ref<eng::Animator> frameAnim;
    eng::Ref<eng::Animator> backFilterAnim;
    std::shared_ptr<const eng::AnimatorController> dialogFrameOpenAnim;
    std::shared_ptr<const eng::AnimatorController> dialogFrameCloseAnim;
    std::shared_ptr<const eng::AnimatorController> dialogFilterOpenAnim;
    std::shared_ptr<const eng::AnimatorController> dialogFilterCloseAnim;
    // Seconds left before a closing dialog hides itself.
    float closeTimer = 1.f;
    bool closeFlg = false;
    // A close was asked for since the dialog was last shown.
    bool tapedFlg = false;
    // Plays the animations at 1.2 times their speed and closes sooner.
    bool fast = true;

    void Open();
    void Close() { End(); }
    void Tap() { End(); }
    // Starts the closing, once per showing.
    void End();

    void OnEnable() override;
    void Update() override;

  private:
    static eng::Animator* AnimatorOf(eng::Object* target);
    static std::shared_ptr<const eng::AnimatorController> Load(const char* name);
    static void Play(eng::Animator* animator,
                     const std::shared_ptr<const eng::AnimatorController>& controller);
};
