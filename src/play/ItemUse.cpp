/*
 * Carries out a stage's items, its continues and the start gift. Choosing an item sets itemPending
 * and plays an effect; a routine or the effect's end action then applies the item and clears the
 * flag, while ItemBusy refuses further items. Hint and stop leave a running timer, which
 * GameItemCheck counts down frame by frame while itemTime holds the full length the gauge is
 * measured against. Kinds are 0 shuffle, 1 hint and 2 stop, and the same numbers index the button
 * list, the prices and the release stages.
 */
#include "play/ItemUse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/DailyStage.h"
#include "play/DiamondExchangeManager.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "progress/DiamondConfirm.h"
#include "save/PlayStatistics.h"
#include "save/SaveData.h"
#include "uikit/AnimationEffect.h"

namespace {

void SetActive(eng::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The stage statistics count the items used on stages; the daily keeps a record of its own.
void ItemUse::CountItem(int kind) {
    if (!DailyStage::Active()) PlayStatistics::RecordItem(kind);
}

void ItemUse::SetUI() {
    // The stop has a use only on a stage with a clock, so a maxTime of 0 disables its button.
    if (stopItemButton) stopItemButton->SetInteractable(game.board.masterStage.maxTime > 0);
    const auto& from = DiamondExchangeManager::ShownFromStage;
    SetActive(shuffleItemObject, CheckReleaseItem(from[0]));
    SetActive(hintItemObject, CheckReleaseItem(from[1]));
    SetActive(stopItemObject, CheckReleaseItem(from[2]));
}

// The counters are plain text copied from the save, so they stay as they are until this runs again
// after a stock change.
void ItemUse::ItemCheck() {
    auto show = [](eng::Text* text, int value) {
        if (text) text->text = std::to_string(value);
    };
    show(itemShuffleStockText, SaveData::ItemShuffle());
    show(itemHintStockText, SaveData::ItemHint());
    show(itemStopStockText, SaveData::ItemStop());
}

// An item shows on its release stage while that stage is being played, and on other stages once
// the release stage has a star. With stage 5 as the release, stage 9 shows the item only if stage
// 5 has one.
bool ItemUse::CheckReleaseItem(int stageId) const {
    return stageId == GameController::StageNumber() || SaveData::GetStar(stageId) > 0;
}

// itemPending covers the stretch between the tap and the moment Shuffle or Hint raises the
// controller's two flags; without it a second tap during the effect would start another item.
bool ItemUse::ItemBusy() const {
    return game.itemUsing || game.isEffect || itemPending;
}

bool ItemUse::NoPairPanelShown() const {
    return failedConfirmPanel && failedConfirmPanel->checkmateDialog &&
           failedConfirmPanel->checkmateDialog->activeInHierarchy();
}

bool ItemUse::CanUse(int kind) const {
    if (!game.gameStarted || game.gameEnd || ItemBusy()) return false;
    // This comes before the timer test on purpose: with no pair left, the shuffle is offered even
    // while hint or stop seconds remain.
    if (kind == 0 && NoPairPanelShown()) return true;
    const bool timerRunning = hintTimer > 0.0f || stopTimer > 0.0f;
    if (kind == 2 && game.board.masterStage.maxTime <= 0) return false;
    return !timerRunning;
}

void ItemUse::GameItemCheck() {
    if (!game.gameStarted || game.gameEnd) return;
    // Nothing counts down while play is held; the buttons follow what may be used now.
    const bool held = game.PlayHeld();
    if (!held) {
        const float dt = eng::Time::deltaTime();
        if (hintTimer > 0.0f) {
            hintTimer -= dt;
            // The outer test needs a positive timer, so the crossing to zero is seen once. The
            // flag drops before UsePieceCheck so that the pieces are checked with the hint already
            // off.
            if (hintTimer <= 0.0f) {
                GameFlags::CheatSameFlg = false;
                game.selection.UsePieceCheck();
            }
        }
        if (stopTimer > 0.0f) stopTimer -= dt;
    }
    UpdateButtons(held);
    if (!held && itemTime > 0.0f) {
        // The hint takes precedence if both timers run, the same order ResumeTimers uses to choose
        // itemTime.
        const float left = hintTimer > 0.0f ? hintTimer : stopTimer > 0.0f ? stopTimer : 0.0f;
        const float ratio = left / itemTime;
        SetItemLook(ratio);
        if (ratio <= 0.0f) {
            game.StartRoutine(DispItemTimeGroup(0.0f));
            // Zeroing itemTime closes this branch, so the fade-out routine starts once rather than
            // on each later frame.
            itemTime = 0.0f;
        }
    }
}

void ItemUse::UpdateButtons(bool held) {
    const bool timerRunning = hintTimer > 0.0f || stopTimer > 0.0f;
    itemButtonActive = !ItemBusy() && !timerRunning && game.gameStarted;
    // The position in itemButtonList is the item's kind, so the list must be filled in the order
    // shuffle, hint, stop.
    for (size_t i = 0; i < itemButtonList.size(); ++i) {
        // Under any other cover the buttons rest; over the no-pair panel the shuffle stays offered.
        const int kind = static_cast<int>(i);
        const bool usable = CanUse(kind) && (!held || (kind == 0 && NoPairPanelShown()));
        if (itemButtonList[i]->IsInteractable() != usable) itemButtonList[i]->SetInteractable(usable);
    }
}

void ItemUse::SetItemLook(float ratio) {
    // With a 10-second timer, 4 seconds left give 0.4 and the first sprites; at 3 seconds the
    // ratio is 0.3, no longer above the limit, and the second ones take over.
    const bool full = ratio > 0.3f;
    if (itemFrameImage) {
        const std::string& look = full ? itemFrameSprite1 : itemFrameSprite2;
        if (itemFrameImage->sprite != look) itemFrameImage->sprite = look;
    }
    if (itemGaugeImage) {
        const std::string& look = full ? itemGaugeSprite1 : itemGaugeSprite2;
        if (itemGaugeImage->sprite != look) itemGaugeImage->sprite = look;
        itemGaugeImage->fillAmount = std::max(ratio, 0.0f);
    }
}

eng::Routine ItemUse::DispItemTimeGroup(float alpha) {
    if (!itemTimerGroup) co_return;
    while (std::abs(itemTimerGroup->alpha - alpha) >= 0.001f) {
        // Each frame closes a share of the remaining gap, about 0.083 at 60 frames a second. The
        // cap at 1 keeps a frame longer than 0.2 seconds from overshooting the target.
        const float f = std::min(eng::Time::deltaTime() * 5.0f, 1.0f);
        itemTimerGroup->alpha += (alpha - itemTimerGroup->alpha) * f;
        co_await eng::NextFrame();
    }
    // The loop stops within 0.001 of the target, so the exact value is set here.
    itemTimerGroup->alpha = alpha;
}

// The action is taken by value because the routine outlives the caller's statement and must own it
// across the wait.
eng::Routine ItemUse::DelayAction(float seconds, std::function<void()> action) {
    co_await eng::WaitGameSeconds(seconds);
    if (action) action();
}

void ItemUse::PlayItemEffect(AnimationEffect* effect, std::function<void()> endAction) {
    if (effect) {
        effect->EffectStart(std::move(endAction), false);
    } else if (endAction) {
        // With no effect set in the scene the end action runs at once; otherwise itemPending would
        // stay set and block the items.
        endAction();
    }
}

void ItemUse::UseItemShuffle(bool stock) {
    if (ItemBusy()) return;
    itemPending = true;
    // Both flags are kept for ShuffleFailedDialogClose, which reads them to return what this
    // shuffle cost.
    shuffleStock = stock;
    shuffleContinue = false;
    if (game.checkmateChecking && failedConfirmPanel) failedConfirmPanel->CloseCheckmate();
    GameSound::PlaySe("SE_itemshuffle");
    PlayItemEffect(itemShuffleAnimationEffect, [this] { game.StartRoutine(Shuffle()); });
    ++useItemCount1;
    CountItem(0);
}

// Runs as the effect's end action. The flags stay up across the whole re-deal, and itemPending,
// set at the tap, is released last.
eng::Routine ItemUse::Shuffle() {
    game.isEffect = true;
    game.itemUsing = true;
    game.shuffleShow.shuffleEffectFlg = true;
    game.shuffleShow.shuffleEffectVoltage = 0;
    co_await game.board.HaiNameSet();
    game.itemUsing = false;
    game.isEffect = false;
    itemPending = false;
}

void ItemUse::ShuffleFailedDialogClose() {
    if (game.checkmateChecking) {
        // The board after the re-deal found no pair again; the stage ends here, not in that dialog.
        if (failedConfirmPanel) failedConfirmPanel->CloseCheckmate();
        game.result.GameOver(true, false);
    }
    // A shuffle taken from stock goes back as one item, capped by CappedSum; otherwise diamonds
    // are returned, the amount depending on whether it was a continue.
    if (shuffleStock) {
        SaveData::SetItemShuffle(SaveData::CappedSum(SaveData::ItemShuffle(), 1));
    } else {
        // What was paid comes back: the continue's price or the item's.
        const int refund =
            shuffleContinue ? FailedConfirmPanel::ContinueShufflePrice : DiamondExchangeManager::Price[0];
        DiamondConfirm::AddDiamond(refund, DiamondConfirm::AddType::ShuffleRefund);
    }
    SetActive(itemShuffleFailedDialog, false);
}

void ItemUse::UseItemHint() {
    if (ItemBusy()) return;
    itemPending = true;
    GameSound::PlaySe("SE_itemhint1");
    game.StartRoutine(Hint());
    // The gauge fills and fades in at once, though the timer starts only after Hint's wait.
    // itemTime is still 0 then, so GameItemCheck leaves the gauge alone.
    SetItemLook(1.0f);
    game.StartRoutine(DispItemTimeGroup(1.0f));
    PlayItemEffect(itemHintAnimationEffect, nullptr);
    ++useItemCount2;
    CountItem(1);
}

eng::Routine ItemUse::Hint() {
    co_await eng::WaitGameSeconds(2.5f, [this] { return game.PlayHeld(); });
    GameSound::PlaySe("SE_itemhint2");
    game.isEffect = true;
    game.itemUsing = true;
    // The flag must be up before UsePieceCheck, which is run again here so that the pieces take
    // the hint into account.
    GameFlags::CheatSameFlg = true;
    game.selection.UsePieceCheck();
    game.itemUsing = false;
    hintTimer = hintTime;
    // The length is set together with the timer: a positive itemTime with no timer running would
    // read as ratio 0 and fade the gauge out.
    itemTime = hintTime;
    game.isEffect = false;
    itemPending = false;
}

void ItemUse::UseItemStop() {
    if (ItemBusy()) return;
    itemPending = true;
    SetItemLook(1.0f);
    game.StartRoutine(DelayAction(2.0f / 3.0f, [] { GameSound::PlaySe("SE_itempause"); }));
    game.StartRoutine(DispItemTimeGroup(1.0f));
    // The stop's seconds begin in the end action, so the effect's own duration is not taken from
    // them.
    PlayItemEffect(itemStopAnimationEffect, [this] { Stop(); });
    ++useItemCount3;
    CountItem(2);
}

void ItemUse::Stop() {
    stopTimer = stopTime;
    itemTime = stopTime;
    game.itemUsing = false;
    game.isEffect = false;
    itemPending = false;
}

// ---------------------------------------------------------------- continues and the start gift

void ItemUse::ContinueShuffleAction() {
    if (ItemBusy()) return;
    itemPending = true;
    shuffleStock = false;
    // Marks the refund as the continue's price. The re-deal itself is the same routine the item
    // uses, but it is counted in useContinue1 and not as an item.
    shuffleContinue = true;
    GameSound::PlaySe("SE_itemshuffle");
    PlayItemEffect(itemShuffleAnimationEffect, [this] { game.StartRoutine(Shuffle()); });
    ++useContinue1;
}

void ItemUse::ContinueTimeAction(int id, float seconds) {
    // The report counts the 10-second continues as the second kind and the 30-second ones as the third.
    if (id == 1) ++useContinue2;
    if (id == 2) ++useContinue3;
    GameClock& clock = game.timer.clock;
    const MstStage& stage = game.board.masterStage;
    // The step that ran the clock out overshoots zero by a fraction of a frame; the seconds bought are
    // counted from zero, so a continue gives the whole of them.
    clock.time = std::max(clock.time, 0.f) + seconds;
    // Stars are held again by the whole seconds now on the clock. With 30 bought at zero, a
    // star2Time of 20 and a star3Time of 40, the first two are held and the third flag is left as
    // it was.
    const int whole = static_cast<int>(clock.time);
    clock.starHeld[0] = true;
    if (whole >= stage.star2Time) clock.starHeld[1] = true;
    if (whole >= stage.star3Time) clock.starHeld[2] = true;
    game.timer.ShowClock();
    GameSound::PlaySe("SE_continue");
}

void ItemUse::StartRewardSet(bool gift, int itemType) {
    // Without a gift, or with a type outside 0 to 2, only the stage start below happens.
    if (gift && itemType >= 0 && itemType < 3) {
        const auto kind = static_cast<DiamondExchangeManager::ExchangeType>(itemType);
        DiamondExchangeManager::SetStock(kind, DiamondExchangeManager::Stock(kind) + 1);
        eng::Object* group = itemType == 0   ? shuffleItemObject
                             : itemType == 1 ? hintItemObject
                                             : stopItemObject;
        auto* from = group ? group->GetComponent<eng::RectTransform>() : nullptr;
        auto* to =
            startVideoRewardEffect ? startVideoRewardEffect->GetComponent<eng::RectTransform>() : nullptr;
        // Only x is taken from the item's object; the effect keeps its own height.
        if (from && to) to->SetAnchoredPosition({from->anchoredPosition().x, to->anchoredPosition().y});
        SetActive(startVideoRewardEffect, true);
    }
    game.board.StartStage();
}

void ItemUse::ResumeTimers(float hint, float stop) {
    hintTimer = hint;
    stopTimer = stop;
    itemTime = hint > 0.0f ? hintTime : stop > 0.0f ? stopTime : 0.0f;
    if (hint > 0.0f) GameFlags::CheatSameFlg = true;
    // With neither timer running there is no gauge to restore, and the division below would be by
    // zero.
    if (itemTime <= 0.0f) return;
    SetItemLook((hint > 0.0f ? hint : stop) / itemTime);
    // A resumed gauge appears at full opacity directly, without the fade a fresh item gets.
    if (itemTimerGroup) itemTimerGroup->alpha = 1.0f;
}
