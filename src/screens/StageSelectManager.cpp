/*
 * Shows the stages one page at a time on a single set of buttons, which is made on the first fill
 * and refilled for every later page. Start runs SceneStart, which works out the page range, fills
 * the page and then fades the screen in; the arrow handlers move nowPage and run the same fill
 * again. The factory, the template and the list must be assigned before Start. StageStart trades a
 * life for the change to the game scene. Separately, Update counts down to the next background
 * runner, and isAnimated holds that countdown while one is crossing.
 */
#include "screens/StageSelectManager.h"

#include "ads/AdEventCustom.h"
#include "ads/AdPlaces.h"

#include <cmath>

#include "board/StageData.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "progress/LifeManager.h"
#include "save/SaveData.h"
#include "screens/StageNode.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/FadeInOut.h"
#include "uikit/LoadingPanel.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneName.h"
#include "uikit/SoundManager.h"
#include "uikit/SoundName.h"
#include "uikit/TextFormat.h"

void StageSelectManager::Awake() {
    instance = this;
}

void StageSelectManager::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so a manager registered by a
    // later Awake survives the destruction of an older one.
    if (instance == this) instance = nullptr;
}

void StageSelectManager::Start() {
    StartRoutine(SceneStart());
}

int StageSelectManager::PageOfStage(int stageNumber, int stageMax) {
    // Stages count from 1 and the division from 0: stage 20 gives 19 / 20 = 0 and page 1, stage 21
    // gives page 2. With 100 stages, a number of 101 gives index 5 and is held at page 5.
    int index = (stageNumber - 1) / SplitNumber;
    if (index >= stageMax / SplitNumber) return stageMax / SplitNumber;
    return index + 1;
}

int StageSelectManager::MaxPage(int lastClearStage, int stageMax, bool debugMode) {
    // The next stage after the last cleared one is playable, and its zero-based index equals the
    // cleared number. Of 100 stages, 19 cleared gives page 1, 20 cleared gives page 2, and 100
    // cleared is cut to 99, which gives page 5.
    int last = lastClearStage;
    if (debugMode || last > stageMax - 1) last = stageMax - 1;
    return last / SplitNumber + 1;
}

eng::Routine StageSelectManager::SceneStart() {
    eng::Time::SetTimeScale(1.f);
    const int stageMax = StageData::STAGE_MAX();
    maxPage = MaxPage(SaveData::GetLastClearStage(), stageMax, GameController::DebugMode);
    nowPage = PageOfStage(GameController::StageNumber(), stageMax);
    // Waiting here keeps the fade closed until the buttons are filled and the list has scrolled.
    // Both page numbers must be set by now, since the fill reads them.
    co_await StageSelectButtonCreate();

    eng::Input::SetMultiTouchEnabled(false);
    const std::string titleMusic = ToString(SoundName::BGM_title);
    // Music that is already recorded as the current track is left alone, so it does not start
    // over.
    if (GameController::NowBGM != titleMusic) {
        GameController::NowBGM = titleMusic;
        SoundManager::PlayBgm(titleMusic);
    }
    animationCount = GetAnimationCount();
    if (auto* fade = SceneChangeEffect::FadeInOut::Instance()) co_await fade->FadeIn();
}

eng::Routine StageSelectManager::StageSelectButtonCreate() {
    const int last = SaveData::GetLastClearStage();
    const int stageMax = StageData::STAGE_MAX();
    // New buttons become siblings of the template, inside the scrolled content.
    eng::Object* listParent = stageNodePrefab ? stageNodePrefab->parent() : nullptr;
    if (stageNodeList.empty() && stageNodeFactory) {
        for (int k = 0; k < SplitNumber; ++k) {
            StageNode* node = stageNodeFactory(listParent);
            node->object()->SetName("StageNode" + std::to_string(k + 1));
            auto* rect = node->object()->GetComponent<eng::RectTransform>();
            // Half a row below the margin puts the first button at -(25.9 + 52) = -77.9 and the
            // second at -181.9.
            rect->SetAnchoredPosition(
                {0.f, -(scrollInter + interbal * 0.5f + interbal * static_cast<float>(k))});
            stageNodeList.push_back(node);
        }
    }
    StageNode* chosen = nullptr;
    for (int k = 0; k < static_cast<int>(stageNodeList.size()); ++k) {
        StageNode* node = stageNodeList[static_cast<size_t>(k)];
        const int stage = (nowPage - 1) * SplitNumber + k + 1;
        // Buttons past the last stage are hidden, not destroyed, because another page may need
        // them again.
        if (stage > stageMax) {
            node->object()->SetActive(false);
            continue;
        }
        node->object()->SetActive(true);
        // A stage is released once the one before it is cleared: with last = 4, stage 5 is open
        // and stage 6 is not. Stage 1 needs no clear.
        node->SetInfo(stage, this, last >= stage - 1, SaveData::GetStar(stage),
                      stageAtlas + TextFormat::Apply("stage_{0}", {std::to_string(stage)}));
        if (stage == GameController::StageNumber()) chosen = node;
    }
    if (stageNodePrefab) stageNodePrefab->SetActive(false);

    // Without the current stage on this page the list returns to its top; otherwise it would keep
    // the offset of the page shown before.
    if (chosen) {
        co_await AdjustScroll(chosen);
    } else if (scrollRect) {
        scrollRect->StopMovement();
        eng::RectTransform* content = scrollRect->content.Get();
        if (content) content->SetAnchoredPosition({content->anchoredPosition().x, 0.f});
    }

    if (rightButton) rightButton->SetActive(nowPage < maxPage);
    if (leftButton) leftButton->SetActive(nowPage > 1);
    // Page 2 reads 21 - 40. The literals 20 and 19 repeat SplitNumber, so they have to change
    // together with it.
    if (stageRangeText)
        stageRangeText->text = TextFormat::Apply(
            "{0} {1} - {2}",
            {Localization::GetText("t1"), std::to_string(nowPage * 20 - 19), std::to_string(nowPage * 20)});
}

// Brings the node to the middle of the list over three frames.
eng::Routine StageSelectManager::AdjustScroll(StageNode* node) {
    if (!scrollRect || !scrollRect->content) co_return;
    scrollRect->StopMovement();
    co_await eng::NextFrame();
    eng::ScrollMovement movement = scrollRect->movementType();
    // The list stays clamped for the frame after the jump. Its own movement type is saved first
    // and must be put back at the end.
    scrollRect->SetMovementType(eng::ScrollMovement::Clamped);
    eng::RectTransform* content = scrollRect->content.Get();
    const float viewportHeight = scrollRect->viewRect()->rect().height;
    const float nodeY = node->object()->GetComponent<eng::RectTransform>()->anchoredPosition().y;
    // With a view 870 high, the tenth button at -1013.9 gives -435 + 1013.9 = 578.9.
    content->SetAnchoredPosition({content->anchoredPosition().x, -(viewportHeight * 0.5f) - nodeY});
    co_await eng::NextFrame();
    scrollRect->SetMovementType(movement);
}

void StageSelectManager::RightButton() {
    if (nowPage >= maxPage) return;
    ++nowPage;
    StartRoutine(StageSelectButtonCreate());
}

void StageSelectManager::LeftButton() {
    if (nowPage - 1 < 1) return;
    --nowPage;
    StartRoutine(StageSelectButtonCreate());
}

void StageSelectManager::StageStart(int stageNum) {
    // With no life left nothing is stored or spent. Otherwise the stage number is set first, and
    // this screen also reads it later to choose its opening page.
    if (SaveData::GetLife() <= 0) {
        LifeManager::OpenBuy();
        return;
    }
    GameController::SetStageNumber(stageNum);
    SaveData::AddLife(-1);
    SceneChange::FadeInOut(SceneName::ToString(SceneName::Name::Game));
}

void StageSelectManager::Home() {
    AdEventCustom* ad = AdPlaces::Interstitial(returnAdEvent, object(), AdPlaces::StageSelectReturnSpot);
    ad->LoadInterstitial();
    // The change to the title happens only inside the ad's callback, not when this method returns.
    ad->ShowInterstitial([] { SceneChange::FadeOut(SceneName::ToString(SceneName::Name::Title)); });
}

void StageSelectManager::SetUICollider(bool active) {
    if (uiColliderObject) uiColliderObject->SetActive(active);
}

void StageSelectManager::Update() {
    // The back key is ignored while the tap blocker, a dialog or the loading panel is up. The
    // runner countdown below goes on regardless.
    const bool blocked = uiColliderObject && uiColliderObject->activeSelf();
    if (eng::Input::GetBackKeyDown() && DialogOpenClose::GetOpenedDialogNum() <= 0 && !blocked &&
        !LoadingPanel::IsLoading())
        Home();
    CheckAnimation();
}

float StageSelectManager::GetAnimationCount() {
    return eng::Random::Shared().Range(1.f, 3.f);
}

void StageSelectManager::CheckAnimation() {
    if (isAnimated || !animationContet) return;
    animationCount -= eng::Time::deltaTime();
    if (animationCount > 0.f) return;
    const bool first = animationIndex % 2 == 0;
    eng::Image* image = first ? rabbitAnimation1Image.Get() : rabbitAnimation2Image.Get();
    if (!image) return;
    eng::RectTransform* rect = image->rectTransform();
    const float width = rect->rect().width;
    const float areaWidth = animationContet->rect().width;
    // Half the area plus half the picture is just out of sight: 360 + 100 = 460. The sign follows
    // the side where the picture rests, so each run goes back across from where its last one
    // ended.
    float start = width * 0.5f + areaWidth * 0.5f;
    if (rect->anchoredPosition().x < 0.f) start = -start;
    // Both runner pictures face right: a run towards the left shows them mirrored.
    glm::vec3 scale = image->object()->transform().localScale();
    // The absolute value drops any mirroring left from the previous run before the new direction
    // is applied.
    scale.x = start < 0.f ? std::fabs(scale.x) : -std::fabs(scale.x);
    image->object()->transform().SetLocalScale(scale);
    // Keeps the whole picture inside the area's height: (900 - 150) / 2 allows 375 up or down.
    const float edge = (animationContet->rect().height - rect->rect().height) * 0.5f;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, eng::Random::Shared().Range(-edge, edge)});
    StartRoutine(UpdateAnimation(image, start, -start, first ? 2.5f : 5.f));
    ++animationIndex;
}

eng::Routine StageSelectManager::UpdateAnimation(eng::Image* image, float startPosX, float finishPosX,
                                                 float time) {
    isAnimated = true;
    eng::Ref<eng::Image> target = image;
    float elapsed = 0.f;
    while (target) {
        // Holding t at 1 makes the last step land exactly on the finish, and a time of zero never
        // reaches the division.
        const float t = elapsed >= time ? 1.f : elapsed / time;
        eng::RectTransform* rect = target->rectTransform();
        rect->SetAnchoredPosition({startPosX + (finishPosX - startPosX) * t, rect->anchoredPosition().y});
        if (t >= 1.f) break;
        co_await eng::NextFrame();
        elapsed += eng::Time::deltaTime();
    }
    // The pause is drawn after the run, so it counts from the end of the crossing and not from its
    // start.
    animationCount = GetAnimationCount();
    isAnimated = false;
}
