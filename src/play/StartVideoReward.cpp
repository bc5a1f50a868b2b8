/*
 * Offers a random item for a rewarded video and reports the outcome to the game controller. The
 * ad's callback only raises videoShown; the next Update sees it, closes the window and hands over
 * the item drawn when the offer opened. Cancel reports -1 instead.
 */
#include "play/StartVideoReward.h"

#include "ads/AdVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "play/GameController.h"
#include "save/SaveData.h"

void StartVideoReward::Awake() {
    random.Seed(eng::Random::Shared().NextUInt());
}

bool StartVideoReward::VideoDialogJudge() {
    if (SaveData::StartVideoGiftUse() != 1) return false;
    // Counted before the other conditions, so starts with items in hand count too. With a maximum
    // of 3, a player who holds items at the third start gets the offer at the first later start
    // without any.
    SaveData::SetStartVideoGiftCount(SaveData::StartVideoGiftCount() + 1);
    if (SaveData::ItemShuffle() + SaveData::ItemHint() + SaveData::ItemStop() != 0) return false;
    if (SaveData::StartVideoGiftCount() < SaveData::StartVideoGiftCountMax()) return false;
    if (itemSprites.empty()) return false;
    SaveData::SetStartVideoGiftCount(0);
    itemType = random.Range(0, static_cast<int>(itemSprites.size()));
    if (itemImage) itemImage->sprite = itemSprites[static_cast<size_t>(itemType)];
    if (videoWindow) videoWindow->SetActive(true);
    return true;
}

void StartVideoReward::VideoButton() {
    // The ad can finish after this component is gone, so the callback asks the reference before
    // using it.
    eng::Ref<StartVideoReward> self(this);
    AdVideo::ShowAd(
        [self] {
            if (StartVideoReward* reward = self.Get()) reward->GetItem();
        },
        AdVideo::VideoType::StageItem);
}

void StartVideoReward::VideoCheck() {
    if (!videoShown) return;
    // Lowered first, so one video gives one gift.
    videoShown = false;
    if (videoWindow) videoWindow->SetActive(false);
    Gift();
    eng::Log::Info("抽選準備完了");
}

void StartVideoReward::Cancel() {
    if (videoWindow) videoWindow->SetActive(false);
    if (gameController) gameController->StartRewardSet(false, -1);
}

void StartVideoReward::Gift() {
    if (gameController) gameController->StartRewardSet(true, itemType);
}
