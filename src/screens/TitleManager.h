#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class CanvasGroup;
class Object;
}  // namespace eng
class LoginBonusManager;
class ResumePrompt;

// The title screen: uncovers the scene, starts the title music, makes sure the stage list is read,
// slides the title in and lets the rabbit jump in; only then do taps reach the buttons.
class TitleManager : public eng::Component {
  public:
    static constexpr float slideTime = 0.5f;
    static constexpr float slideFrom = 50.f;

    eng::Ref<eng::CanvasGroup> animationGroup;
    eng::Ref<eng::Animator> titleAnimator;
    eng::Ref<eng::Object> uiColliderObject;
    eng::Ref<LoginBonusManager> loginBonusManager;
    eng::Ref<eng::Object> debugObject;
    eng::Ref<ResumePrompt> resumePrompt;

    // The title's manager, or null.
    static TitleManager* Instance() { return instance; }

    void TapRabbit();
    void StageSelectButton();
    static void MasterInitialize();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline TitleManager* instance = nullptr;
    eng::Routine TitleStart();
};
