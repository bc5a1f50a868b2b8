/*
 * Collects what the platform feeds into static state that game code reads during the frame.
 * EndFrame clears the one-frame flags but keeps the held state, the pointer position and
 * keyNavigation_, while Reset clears everything for a new Engine.
 */
#include "engine/core/Input.h"

namespace eng {

bool Input::IsPointerOverUi() {
    return overUi_ ? overUi_(pointerPosition_) : false;
}

void Input::SetPointerOverUiQuery(std::function<bool(glm::vec2)> query) {
    overUi_ = std::move(query);
}

void Input::FeedPointerDown(glm::vec2 position, bool fromTouch) {
    pointerPosition_ = position;
    pointerFromTouch_ = fromTouch;
    keyNavigation_ = false;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::FeedPointerMove(glm::vec2 position) {
    pointerPosition_ = position;
}

void Input::FeedPointerUp(glm::vec2 position) {
    pointerPosition_ = position;
    pointerUp_ = true;
    // Only the held flag drops; a press and release fed before the same frame leave both
    // pointerDown_ and pointerUp_ true.
    pointerHeld_ = false;
}

void Input::FeedTouches(std::vector<Touch> touches) {
    // With multi-touch off, only the first touch in the list is kept.
    if (!multiTouch_ && touches.size() > 1) touches.resize(1);
    touches_ = std::move(touches);
}

void Input::EndFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    scrollDelta_ = 0.f;
    backDown_ = false;
    navDown_ = 0;
    actionDown_ = 0;
    // Ended fingers leave; the others stand still until the platform reports a move.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = Touch::Phase::Stationary;
        touch.deltaPosition = glm::vec2(0.f);
    }
}

void Input::Reset() {
    pointerDown_ = pointerHeld_ = pointerUp_ = false;
    pointerPosition_ = glm::vec2(0.f);
    scrollDelta_ = 0.f;
    backDown_ = false;
    navDown_ = 0;
    actionDown_ = 0;
    keyNavigation_ = false;
    pointerFromTouch_ = false;
    multiTouch_ = false;
    touches_.clear();
    // The Engine constructor calls Reset, so the query has to be set after the engine is made.
    overUi_ = nullptr;
}

}  // namespace eng
