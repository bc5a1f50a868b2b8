/*
 * Shows one stage as a row of the list and runs the opening of its lock. SetInfo fills the row and
 * decides between three looks: playable, covered, or covered with the lock's buttons on top. Those
 * buttons and the debug button meet in ClickReleaseButton, and whichever way is taken, the opening
 * itself happens in UnlockStage. That stores the release at once and then starts a routine that
 * turns the key, fades the cover and finally enables the row's button.
 */
#include "screens/StageNode.h"

#include <optional>

#include "board/MstStage.h"
#include "board/StageData.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "screens/MstData.h"
#include "screens/StageLockWindow.h"
#include "screens/StageSelectManager.h"
#include "uikit/Localization.h"
#include "uikit/SoundManager.h"
#include "uikit/SoundName.h"
#include "uikit/TapSound.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

void StageNode::SetInfo(int stageNum, StageSelectManager* stageSelectManager, bool release, int starNum,
                        const std::string& stageSprite) {
    if (mainText) mainText->text = std::to_string(stageNum);
    _stageSelectManager = stageSelectManager;
    _stageNum = stageNum;
    // Icons with an index below starNum get the held sprite, so 2 lights the first two, and a
    // number above the list's size lights them all without running past it.
    for (int i = 0; i < static_cast<int>(starIconList.size()); ++i) {
        if (auto& star = starIconList[static_cast<size_t>(i)])
            star->sprite = i < starNum ? starGetSprite : starOffSprite;
    }
    if (stageImage) stageImage->sprite = stageSprite;

    // A stage that cannot be read still gives a complete row, with "x0" for the pieces and a dash
    // for the time. A time limit of zero or less also shows the dash.
    std::optional<MstStage> stage = StageData::Read(stageNum);
    if (haiNumText) haiNumText->text = "x" + std::to_string(stage ? stage->PieceCount() : 0);
    if (timeText)
        timeText->text = !stage || stage->maxTime <= 0 ? "-"
                                                       : TextFormat::Apply(Localization::GetText("t130"),
                                                                           {std::to_string(stage->maxTime)});

    const bool playable = release || GameController::DebugMode;
    const MstStageLock* lock = MstData::GetMstStageLock(stageNum);
    // The lock counts only on a stage that is otherwise playable, so one not yet reached shows the
    // plain cover without buttons to open it. Debug mode makes each stage playable but leaves its
    // lock in force.
    const bool locked = playable && lock && !SaveData::CheckReleaseStage(lock->id);
    if (locked) {
        if (lockStarText)
            lockStarText->text = TextFormat::Apply(
                "{0}/{1}", {std::to_string(SaveData::GetAllStar()), std::to_string(lock->needStar)});
        if (lockDiamondText) lockDiamondText->text = std::to_string(lock->needDiamond);
    }
    if (lockObject) lockObject->SetActive(locked);
    // An earlier unlock on this node hid the closed lock and left the turning key in sight, so
    // both are put back when the node shows a locked stage.
    if (locked) {
        if (lockedKeyObject) lockedKeyObject->SetActive(true);
        if (unlockKeyAnimation) unlockKeyAnimation->object()->SetActive(false);
    }
    SetCover(playable && !locked);
    for (auto& debug : debugObjects) {
        if (debug) debug->SetActive(GameController::DebugMode);
    }
}

// The cover and the button are opposites: one is active exactly when the other can be pressed.
// Alpha is put back to 1 whenever the cover is shown, because the unlock fade leaves it at 0 and a
// reused node would otherwise have an active but invisible cover.
void StageNode::SetCover(bool release) {
    if (cover) {
        cover->object()->SetActive(!release);
        if (!release) cover->alpha = 1.f;
    }
    if (button) button->SetInteractable(release);
}

void StageNode::StartStage() {
    if (_stageSelectManager) _stageSelectManager->StageStart(_stageNum);
}

// Type 1 is the star button, 2 the diamond button, and any other value opens the lock only in
// debug mode. Stars are compared here and not deducted: with needStar 24, a total of 23 opens the
// notice and 24 unlocks.
void StageNode::ClickReleaseButton(int type) {
    const MstStageLock* lock = MstData::GetMstStageLock(_stageNum);
    if (!lock || SaveData::CheckReleaseStage(lock->id)) return;
    if (type == 2) {
        // The unlock is handed over as a callback that captures this node, so the node must still
        // exist when the confirmation calls it.
        DiamondConfirm::Open(
            lock->needDiamond, [this] { UnlockStage(); }, DiamondConfirm::AddType::UnlockStage);
    } else if (type == 1) {
        if (SaveData::GetAllStar() < lock->needStar) {
            if (stageLockWindow) stageLockWindow->Open(*lock);
        } else {
            UnlockStage();
        }
    } else if (GameController::DebugMode) {
        UnlockStage();
    }
}

void StageNode::UnlockStage() {
    const MstStageLock* lock = MstData::GetMstStageLock(_stageNum);
    // The checks are repeated because the diamond callback can arrive later than the click. A lock
    // that is open by then does not play its sound and animation again.
    if (!lock || SaveData::CheckReleaseStage(lock->id)) return;
    // Stored before the animation starts, so the stage stays open even if the scene is left
    // halfway through.
    SaveData::SetReleaseStage(lock->id);
    // Switched off again in the last step of UpdateUnlock, so the routine has to run to its end.
    if (_stageSelectManager) _stageSelectManager->SetUICollider(true);
    SoundManager::PlaySe(ToString(SoundName::ME_keyrock));
    if (lockedKeyObject) lockedKeyObject->SetActive(false);
    StartRoutine(PlayUnlockKey());
}

// The key turns and stays in sight; then the cover fades.
eng::Routine StageNode::PlayUnlockKey() {
    if (unlockKeyAnimation) {
        eng::Ref<eng::Animator> key = unlockKeyAnimation;
        key->object()->SetActive(true);
        key->Play("Unlock");
        // Without this frame the loop could read a normalizedTime from before Play took effect and
        // end too early.
        co_await eng::NextFrame();
        while (key && key->HasController() && key->normalizedTime() < 1.f) co_await eng::NextFrame();
    }
    co_await UpdateUnlock();
}

// Time is summed from frame deltas and alpha falls by 2 per second: 0.8 after 0.1 s, 0.5 after
// 0.25 s, zero at 0.5 s. How long the loop lasts is set separately by unlockFade.
eng::Routine StageNode::UpdateUnlock() {
    float count = 0.f;
    while (true) {
        co_await eng::NextFrame();
        count += eng::Time::deltaTime();
        if (cover) cover->alpha = 1.f - 2.f * count;
        if (count >= unlockFade) break;
    }
    // Sets the exact end value, since the last frame's step rarely lands on zero.
    if (cover) cover->alpha = 0.f;
    // Deactivates the cover together with the lock group lying on it, and only now lets the row be
    // pressed.
    SetCover(true);
    if (_stageSelectManager) _stageSelectManager->SetUICollider(false);
}

void StageNode::SetActive(bool active) {
    if (activeObject && activeObject->activeSelf() != active) activeObject->SetActive(active);
}

StageNode* StageNode::Create(eng::Object* parent) {
    const glm::vec2 middle{0.5f, 0.5f};
    eng::Image* frame = Widgets::Sliced("StageNode", parent, "StageNodeFrame", {0.5f, 1.f}, {0.f, 0.f},
                                        {640.f, 96.f}, {40.f, 44.f, 40.f, 40.f});
    frame->raycastTarget = true;
    eng::Object* root = frame->object();
    auto* node = root->AddComponent<StageNode>();
    node->button = root->AddComponent<eng::Button>();
    node->button->onClick.AddListener([node] { node->StartStage(); });
    root->AddComponent<TapSound>();

    Widgets::Sliced("PictureBack", root, "PanelInset", middle, {-262.f, 0.f}, {84.f, 84.f},
                    {28.f, 28.f, 28.f, 28.f});
    node->stageImage = Widgets::Picture("Picture", root, "stage_1", middle, {-262.f, 0.f}, {76.f, 76.f});
    node->mainText = Widgets::Label("Number", root, "1", middle, {-168.f, 2.f}, {100.f, 70.f}, 48.f);
    // The stars stand 46 apart, at x -80, -34 and 12.
    for (int i = 0; i < 3; ++i)
        node->starIconList[static_cast<size_t>(i)] =
            Widgets::Picture("Star" + std::to_string(i + 1), root, "StarSmallLost", middle,
                             {-80.f + 46.f * i, 0.f}, {42.f, 42.f});
    // SetInfo assigns these directly to a sprite field, so they are full paths, unlike the short
    // names given to the widget helpers.
    node->starGetSprite = "Art/UI/StarSmallHeld";
    node->starOffSprite = "Art/UI/StarSmallLost";
    node->haiNumText = Widgets::Label("HaiNum", root, "x0", middle, {150.f, 16.f}, {150.f, 36.f}, 28.f);
    node->timeText = Widgets::Label("Time", root, "-", middle, {150.f, -20.f}, {150.f, 32.f}, 24.f,
                                    {0.45f, 0.35f, 0.25f, 1.f});
    Widgets::Picture("Play", root, "ButtonArrowRight", middle, {272.f, 0.f}, {60.f, 60.f});

    eng::Image* coverImage = Widgets::Sliced("Cover", root, "StageNodeCover", middle, {0.f, 0.f},
                                             {640.f, 96.f}, {40.f, 44.f, 40.f, 40.f});
    coverImage->raycastTarget = true;
    node->cover = coverImage->object()->AddComponent<eng::CanvasGroup>();

    // The lock group lies on the cover, so it fades away with it once the lock opens.
    eng::Object* lock = Widgets::Element("Lock", coverImage->object(), middle, {0.f, 0.f}, {640.f, 96.f});
    node->lockObject = lock;
    node->lockedKeyObject =
        Widgets::Picture("LockedKey", lock, "Lock", middle, {-262.f, 0.f}, {62.f, 72.f})->object();
    eng::Image* key = Widgets::Picture("UnlockKey", lock, "Key", middle, {-262.f, 0.f}, {72.f, 72.f});
    auto* animator = key->object()->AddComponent<eng::Animator>();
    animator->SetController(eng::AnimationLibrary::LoadController("Animation/UnlockKeyAnimation"));
    node->unlockKeyAnimation = animator;
    // Hidden until PlayUnlockKey needs it. It shares its position with the closed lock, which
    // UnlockStage hides just before, so the one seems to replace the other.
    key->object()->SetActive(false);

    eng::Button* starButton = Widgets::BarButton("StarButton", lock, "ButtonOrange", "", {122.f, 0.f},
                                                 {170.f, 72.f}, [node] { node->ClickReleaseButton(1); });
    Widgets::Picture("Star", starButton->object(), "StarSmallHeld", middle, {-52.f, 3.f}, {38.f, 38.f});
    node->lockStarText = Widgets::Label("Text", starButton->object(), "0/0", middle, {18.f, 3.f},
                                        {110.f, 40.f}, 26.f, Widgets::White());
    eng::Button* diamondButton = Widgets::BarButton("DiamondButton", lock, "ButtonBlue", "", {262.f, 0.f},
                                                    {104.f, 72.f}, [node] { node->ClickReleaseButton(2); });
    Widgets::Picture("Diamond", diamondButton->object(), "Diamond", middle, {-22.f, 3.f}, {40.f, 40.f});
    node->lockDiamondText = Widgets::Label("Text", diamondButton->object(), "15", middle, {20.f, 3.f},
                                           {50.f, 40.f}, 26.f, Widgets::White());
    // SetInfo decides on each fill whether the lock group is shown.
    lock->SetActive(false);

    eng::Button* debugOpen = Widgets::SpriteButton("DebugOpen", root, "ButtonPlus", middle, {-300.f, 30.f},
                                                   {32.f, 32.f}, [node] { node->ClickReleaseButton(0); });
    node->debugObjects.push_back(debugOpen->object());
    debugOpen->object()->SetActive(false);
    // The node is returned inactive, so its empty initial texts stay out of sight until the caller
    // activates it.
    root->SetActive(false);
    return node;
}
