/*
 * Drives the stage's GameClock and copies its state into the scene's text, gauge and star images.
 * The clock holds the values and ShowClock only displays them, so each method here that changes
 * the clock calls it afterwards. Null scene references are skipped.
 */
#include "play/StageTimer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "play/GameSound.h"

bool StageTimer::stopTimeCount() const {
    return std::any_of(stopActiveObjectList.begin(), stopActiveObjectList.end(),
                       [](eng::Object* o) { return o && o->activeInHierarchy(); });
}

void StageTimer::InitializeTime() {
    const MstStage& stage = game.board.masterStage;
    clock.InitializeTime(stage.maxTime, stage.star3Time, stage.star2Time);
    // Slot 0 has no marker to place; slot 1 takes the two-star mark and slot 2 the three-star
    // mark. Only x moves, the height set in the scene stays.
    for (int i = 1; i < 3; ++i) {
        eng::Object* marker = starMarkerList[static_cast<size_t>(i)];
        auto* rect = marker ? marker->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect) continue;
        const float x = i == 1 ? clock.Star2MarkerX() : clock.Star3MarkerX();
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
    for (eng::Image* star : starImageList) {
        if (star) star->object()->SetActive(true);
    }
    ShowClock();
}

void StageTimer::ShowClock() {
    if (timeText) timeText->text = clock.timeText;
    if (starGauge) {
        starGauge->fillAmount = clock.gaugeFill;
        const std::string& look = clock.lastSecondsLook ? timeGaugeSprite2 : timeGaugeSprite1;
        if (starGauge->sprite != look) starGauge->sprite = look;
    }
    for (size_t i = 0; i < starImageList.size(); ++i) {
        if (starImageList[i]) starImageList[i]->sprite = starSpriteList[clock.starHeld[i] ? 1 : 0];
    }
}

void StageTimer::GameTimeCheck() {
    if (!game.gameStarted || game.gameEnd || game.PlayHeld()) return;
    // The step is made even while the stop item runs; the clock is told so through the second
    // argument.
    GameClock::StepResult step = clock.Step(eng::Time::deltaTime(), game.items.stopTimer > 0.0f);
    ShowClock();
    if (!step.sound.empty()) GameSound::PlaySe(step.sound);
    // Comes last, so the display already shows the final time when the panel opens.
    if (step.timeUp) game.result.OpenTimeover();
}

void StageTimer::Penalize(float seconds) {
    clock.Penalize(seconds);
    ShowClock();
}
