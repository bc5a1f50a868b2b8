#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Object;
class Text;
}  // namespace eng
class AnimationEffect;
class DiamondExchangeManager;
class FailedConfirmPanel;
class GameController;
class StartVideoReward;

// The items and the continues of a stage: the item buttons and their stock counters, the shuffle's
// re-deal, the hint's pair marks, the stop's held clock with its timer gauge, the failure panel's
// continues and the start-of-stage gift.
class ItemUse {
  public:
    static constexpr float hintTime = 10.0f;
    static constexpr float stopTime = 10.0f;

    explicit ItemUse(GameController& game) : game(game) {}

    // Scene references, set by the scene builder.
    std::vector<eng::Button*> itemButtonList;
    eng::Button* stopItemButton = nullptr;
    eng::Object* shuffleItemObject = nullptr;
    eng::Object* hintItemObject = nullptr;
    eng::Object* stopItemObject = nullptr;
    eng::Text* itemShuffleStockText = nullptr;
    eng::Text* itemHintStockText = nullptr;
    eng::Text* itemStopStockText = nullptr;
    eng::CanvasGroup* itemTimerGroup = nullptr;
    eng::Image* itemFrameImage = nullptr;
    std::string itemFrameSprite1;
    std::string itemFrameSprite2;
    eng::Image* itemGaugeImage = nullptr;
    std::string itemGaugeSprite1;
    std::string itemGaugeSprite2;
    AnimationEffect* itemShuffleAnimationEffect = nullptr;
    AnimationEffect* itemHintAnimationEffect = nullptr;
    AnimationEffect* itemStopAnimationEffect = nullptr;
    eng::Object* itemShuffleFailedDialog = nullptr;
    FailedConfirmPanel* failedConfirmPanel = nullptr;
    DiamondExchangeManager* diamondExchangeManager = nullptr;
    StartVideoReward* startVideoReward = nullptr;
    eng::Object* startVideoRewardEffect = nullptr;

    float stopTimer = 0.0f;
    float hintTimer = 0.0f;
    float itemTime = 0.0f;
    bool itemButtonActive = true;
    // An item has been chosen and has not yet finished taking effect: one tap, one effect.
    bool itemPending = false;
    bool shuffleStock = false;
    // The running shuffle is a continue (its refund is the continue's price).
    bool shuffleContinue = false;
    int useItemCount1 = 0;
    int useItemCount2 = 0;
    int useItemCount3 = 0;
    int useContinue1 = 0;
    int useContinue2 = 0;
    int useContinue3 = 0;

    // The item buttons shown from their stages, and the stock counters.
    void SetUI();
    void ItemCheck();
    // One frame of the item timers and of the buttons' state.
    void GameItemCheck();
    bool CheckReleaseItem(int stageId) const;
    // Whether an item of the kind (0 shuffle, 1 hint, 2 stop) may be chosen now. Only one item is under
    // way at a time; the shuffle is also offered over the no-pair panel, whatever else runs.
    bool CanUse(int kind) const;
    void UseItemShuffle(bool stock);
    void UseItemHint();
    void UseItemStop();
    void ShuffleFailedDialogClose();
    // Continues of the failure panel and the start-of-stage gift.
    void ContinueShuffleAction();
    void ContinueTimeAction(int id, float time);
    void StartRewardSet(bool gift, int itemType);
    // A kept board's hint and stop seconds, with the item gauge and the hint's marks they show.
    void ResumeTimers(float hint, float stop);

  private:
    GameController& game;

    eng::Routine Shuffle();
    eng::Routine Hint();
    void Stop();
    eng::Routine DelayAction(float time, std::function<void()> action);
    eng::Routine DispItemTimeGroup(float alpha);
    void PlayItemEffect(AnimationEffect* effect, std::function<void()> endAction);
    void SetItemLook(float ratio);
    bool ItemBusy() const;
    void CountItem(int kind);
    bool NoPairPanelShown() const;
    void UpdateButtons(bool held);
};
