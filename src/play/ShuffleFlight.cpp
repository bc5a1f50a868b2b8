/*
 * Moves one tile copy from a start to an end position while turning it, either scattering or
 * returning. InitializeDummy stores the leg and starts Fly, which reports to the controller on
 * landing.
 */
#include "play/ShuffleFlight.h"

#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "play/GameController.h"

void ShuffleFlight::InitializeDummy(glm::vec3 startVec, glm::vec3 endVec, float fromAngle, float toAngle,
                                    bool scatter) {
    startPosition = startVec;
    endPosition = endVec;
    startAngle = fromAngle;
    endAngle = toAngle;
    isScatter = scatter;
    moving = true;
    // A copy has one flight at a time; an older one would pull it towards another place.
    StopRoutine(flight);
    flight = StartRoutine(Fly());
}

eng::Routine ShuffleFlight::Fly() {
    eng::Transform& t = transform();
    const float duration = isScatter ? MoScatterTime : MoOrganizeTime;
    float count = 0.0f;
    float angle = startAngle;
    while (count < duration) {
        co_await eng::NextFrame();
        count += eng::Time::deltaTime();
        const float f = glm::clamp(count / duration, 0.0f, 1.0f);
        if (isScatter) {
            // Each frame a part of the way that is left: fast at first, slowing down near the end.
            t.SetLocalPosition(glm::mix(t.localPosition(), endPosition, f));
            // With frames of 0.05 seconds f is 0.2, then 0.4, leaving 80 and then 48 percent of
            // the turn.
            angle = glm::mix(angle, endAngle, f);
            t.SetLocalEulerAngles({0.0f, angle, 0.0f});
        } else {
            t.SetLocalPosition(glm::mix(startPosition, endPosition, f));
            t.SetLocalEulerAngles({0.0f, glm::mix(startAngle, endAngle, f), 0.0f});
        }
    }
    t.SetLocalPosition(endPosition);
    t.SetLocalEulerAngles({0.0f, endAngle, 0.0f});
    // Cleared before the call, because ShuffleShow counts a copy as landed by this flag.
    moving = false;
    if (gameController) gameController->ShuffleEffectEnd1(object());
}
