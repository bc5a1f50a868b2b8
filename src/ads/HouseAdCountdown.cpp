/*
 * Subtracts unscaled frame time and rewrites the label, so slowed or stopped game time does not
 * hold up the countdown.
 */
#include "ads/HouseAdCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void HouseAdCountdown::Update() {
    secondsLeft -= eng::Time::unscaledDeltaTime();
    Show();
}

void HouseAdCountdown::Show() {
    eng::Text* label = text.Get();
    if (!label) return;
    // Rounding up holds the reward text back until the time is used up: 0.2 still shows 1 s, while
    // 0 or less counts as earned.
    const int left = static_cast<int>(std::ceil(std::max(0.f, secondsLeft)));
    label->text = left > 0 ? "reward in " + std::to_string(left) + " s" : "reward earned - close the ad";
}
