/*
 * Sends two rabbits across the scene by turns, with a random pause between runs. CheckAnimation
 * counts the pause down and starts UpdateAnimation, which moves the rabbit frame by frame. While
 * isAnimated is set the countdown stands still; the end of a run draws the next pause and clears
 * it.
 */
#include "play/RabbitRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void RabbitRunner::ResetCount() {
    random.Seed(eng::Random::Shared().NextUInt());
    animationCount = random.Range(1.0f, 3.0f);
}

void RabbitRunner::CheckAnimation(float deltaTime) {
    if (isAnimated) return;
    animationCount -= deltaTime;
    if (animationCount > 0.0f) return;
    const bool odd = animationIndex % 2 == 1;
    eng::Object* rabbit = odd ? rabbitAnimation2Image : rabbitAnimation1Image;
    if (!rabbit) return;
    eng::Transform& t = rabbit->transform();
    glm::vec3 position = t.localPosition();
    const bool startsLeft = position.x < 0.0f;
    // A run starts at the edge on the rabbit's present side, so each finish sets up the next run
    // the other way.
    const float start = startsLeft ? -RunEdge : RunEdge;
    const float finish = -start;
    // The first rabbit faces right when it starts on the right, the second when it starts on the left.
    const float s = std::fabs(t.localScale().x);
    const bool positive = (!odd && !startsLeft) || (odd && startsLeft);
    // The sign goes on the absolute scale, so an earlier flip is not flipped again.
    t.SetLocalScale({positive ? s : -s, t.localScale().y, t.localScale().z});
    position.y = random.Range(-4.0f, 1.5f);
    t.SetLocalPosition(position);
    StartRoutine(UpdateAnimation(rabbit, start, finish, odd ? 5.0f : 2.5f));
    ++animationIndex;
}

eng::Routine RabbitRunner::UpdateAnimation(eng::Object* sprite, float startPosX, float finishPosX,
                                           float time) {
    isAnimated = true;
    float count = 0.0f;
    while (true) {
        count += eng::Time::deltaTime();
        glm::vec3 position = sprite->transform().localPosition();
        if (count >= time) {
            position.x = finishPosX;
            sprite->transform().SetLocalPosition(position);
            break;
        }
        // Halfway through, 1.25 of 2.5 seconds, the rabbit is at x = 0. The branch above sets the
        // exact finish, however long the last frame was.
        position.x = startPosX + (finishPosX - startPosX) * std::min(count / time, 1.0f);
        sprite->transform().SetLocalPosition(position);
        co_await eng::NextFrame();
    }
    animationCount = random.Range(1.0f, 3.0f);
    isAnimated = false;
}
