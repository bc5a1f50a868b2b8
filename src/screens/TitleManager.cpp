/*
 * Runs the title screen's entrance as one routine that Start launches after ending any daily
 * stage. The routine prepares music and stage data, fades the scene in, slides the interface into
 * place, plays the rabbit's entrance, and then settles the resume question before allowing the
 * login bonus. The current music and the stage list live in GameController's static fields, so a
 * return to the title can reuse them.
 */
#include "screens/TitleManager.h"

#include "board/StageData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "play/DailyStage.h"
#include "play/GameController.h"
#include "progress/LoginBonusManager.h"
#include "screens/ResumePrompt.h"
#include "uikit/FadeInOut.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneName.h"
#include "uikit/SoundManager.h"
#include "uikit/SoundName.h"
#include "uikit/WaitForAnimation.h"

void TitleManager::Awake() {
    instance = this;
}

void TitleManager::OnDestroy() {
    // Clears the pointer just for its own object: if a new title has already registered itself,
    // the old one's destruction must not erase it.
    if (instance == this) instance = nullptr;
}

void TitleManager::Start() {
    // Back on the title, the next board is an ordinary stage again.
    DailyStage::Finish();
    StartRoutine(TitleStart());
}

void TitleManager::TapRabbit() {
    if (titleAnimator) titleAnimator->CrossFadeInFixedTime("Tap", 0.2f);
}

void TitleManager::StageSelectButton() {
    SceneChange::FadeOut(SceneName::ToString(SceneName::Name::StageSelect));
}

void TitleManager::MasterInitialize() {
    GameController::masterStageList = StageData::ReadAll();
}

eng::Routine TitleManager::TitleStart() {
    eng::Time::SetTimeScale(1.f);
    const std::string titleMusic = ToString(SoundName::BGM_title);
    // When this track is already the current one, it plays on instead of starting over.
    if (GameController::NowBGM != titleMusic) {
        GameController::NowBGM = titleMusic;
        SoundManager::PlayBgm(titleMusic);
    }
    if (debugObject) debugObject->SetActive(GameController::DebugMode);
    if (GameController::masterStageList.empty()) MasterInitialize();

    eng::RectTransform* slide =
        animationGroup ? animationGroup->object()->GetComponent<eng::RectTransform>() : nullptr;
    // The hidden starting pose is set before the fade, or the finished layout would show and then
    // jump back.
    if (animationGroup) animationGroup->alpha = 0.f;
    if (slide) slide->SetAnchoredPosition({slide->anchoredPosition().x, slideFrom});
    if (uiColliderObject) uiColliderObject->SetActive(true);
    if (auto* fade = SceneChangeEffect::FadeInOut::Instance()) co_await fade->FadeIn();

    float elapsed = 0.f;
    // After 0.25 s, t is 0.5, which gives half alpha and an offset of 25. Capping t at 1 makes the
    // last pass land exactly on 0. The group is tested again after each wait, as the reference may
    // have become null.
    while (animationGroup) {
        const float t = elapsed >= slideTime ? 1.f : elapsed / slideTime;
        animationGroup->alpha = t;
        if (slide) slide->SetAnchoredPosition({slide->anchoredPosition().x, slideFrom * (1.f - t)});
        if (t >= 1.f) break;
        co_await eng::NextFrame();
        elapsed += eng::Time::deltaTime();
    }

    if (titleAnimator) {
        titleAnimator->Play("In");
        // Gives the animator a frame to enter the state before its progress is waited on.
        co_await eng::NextFrame();
        co_await WaitForAnimation(titleAnimator.Get(), 0);
    }
    if (uiColliderObject) uiColliderObject->SetActive(false);
    // A stage left unfinished is asked about first; the daily bonus waits for the answer.
    if (resumePrompt && resumePrompt->Offer()) {
        // A prompt that disappears also ends the wait, so the routine cannot hang on it. If the
        // player continues the stage, it stops here and canOpen is not set.
        co_await eng::Until([this] { return !resumePrompt || resumePrompt->answered; });
        if (resumePrompt && resumePrompt->continuing) co_return;
    }
    if (loginBonusManager) loginBonusManager->canOpen = true;
}
