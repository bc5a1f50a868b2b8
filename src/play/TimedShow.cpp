/*
 * Each time its object is enabled, pops it up from a fifth of its size, holds it for holdTime and
 * then destroys or hides it.
 */
#include "play/TimedShow.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "play/DustGimmick.h"

void TimedShow::OnEnable() {
    StartRoutine(Play());
}

eng::Routine TimedShow::Play() {
    // The size it was built with, also when an earlier show was cut short mid-pop.
    if (!haveBase) {
        baseScale = transform().localScale();
        haveBase = true;
    }
    const glm::vec3 size = baseScale;
    float t = 0.0f;
    while (t < popTime) {
        t += eng::Time::deltaTime();
        transform().SetLocalScale(size * DustGimmick::OutBack(0.2f, 1.0f, t / popTime));
        co_await eng::NextFrame();
    }
    // The last frame can carry t past popTime, so the exact size is set here.
    transform().SetLocalScale(size);
    co_await eng::WaitGameSeconds(holdTime);
    if (destroyAtEnd) {
        eng::Object::Destroy(object());
    } else {
        object()->SetActive(false);
    }
}
