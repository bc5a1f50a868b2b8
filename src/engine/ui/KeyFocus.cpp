/*
 * Keeps one shared focus and moves it by keys among the controls a tap could press. Process first
 * drops a focus that no longer holds, then handles Tab, the arrows and Enter in that order. The
 * candidates are gathered anew from the active canvases for each move, tested by a raycast at
 * their centres and sorted for reading. A key that moved nothing is not consumed, so it stays
 * available to the game.
 */
#include "engine/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusStep.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

// Controls whose centres are this close in height stand in one row.
constexpr float kRowPixels = 12.f;

// Shared by the static methods; null means no control has the focus.
Ref<Selectable> current_;

// Walks depth first, a parent before its children. An inactive object ends the walk for its whole
// subtree.
void Collect(Object& object, std::vector<Selectable*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (auto* control = dynamic_cast<Selectable*>(component.get())) out.push_back(control);
    }
    for (const auto& child : object.children()) Collect(*child, out);
}

glm::vec2 Centre(const Selectable& control) {
    const glm::vec4 bounds = KeyFocus::ScreenBounds(control);
    return (glm::vec2(bounds.x, bounds.y) + glm::vec2(bounds.z, bounds.w)) * 0.5f;
}

void Step(Input::NavKey key, FocusStep::Direction direction) {
    if (!Input::GetNavKeyDown(key)) return;
    Selectable* from = current_.Get();
    // With no focus the arrow is left unconsumed; it takes Tab or a call to Set to give the first
    // control the focus.
    if (!from) return;
    std::vector<Selectable*> controls = KeyFocus::Reachable();
    // Filled in the order of controls, so the index found among the centres also picks the
    // control.
    std::vector<glm::vec2> centres;
    for (Selectable* control : controls) centres.push_back(Centre(*control));
    std::optional<size_t> next = FocusStep::Nearest(Centre(*from), centres, direction);
    if (!next) {
        // No control that way: the focus leaves the controls, and the arrow goes on to what lies under
        // them (the board's tiles).
        current_ = nullptr;
        return;
    }
    Input::ConsumeNavKey(key);
    current_ = controls[*next];
}

void Cycle(bool forward) {
    std::vector<Selectable*> controls = KeyFocus::Reachable();
    if (controls.empty()) return;
    // A focus outside the list starts at the first control going forward and at the last going
    // back. With 4 controls, forward from 3 gives (3 + 1) % 4 = 0, and back from 0 gives (0 + 3) %
    // 4 = 3; adding count - 1 instead of taking 1 away keeps the remainder from going negative.
    auto at = std::find(controls.begin(), controls.end(), current_.Get());
    const long count = static_cast<long>(controls.size());
    long index = at == controls.end() ? (forward ? 0 : count - 1)
                                      : (at - controls.begin() + (forward ? 1 : count - 1)) % count;
    current_ = controls[static_cast<size_t>(index)];
}

}  // namespace

Selectable* KeyFocus::Current() {
    return current_.Get();
}

// Takes the control without testing it; the next Process drops it if it cannot be reached.
void KeyFocus::Set(Selectable* control) {
    current_ = control;
}

glm::vec4 KeyFocus::ScreenBounds(const Selectable& control) {
    auto* rect = control.object()->GetComponent<RectTransform>();
    auto* canvas = control.object()->GetComponentInParent<Canvas>();
    if (!rect || !canvas) return glm::vec4(0.f);
    // A copy, so giving it the current screen size leaves the canvas's own scaling as it was.
    CanvasScaling scaling = canvas->scaling;
    scaling.SetScreenSize(Canvas::ScreenSize());
    // Start beyond any real coordinate, so the first corner replaces both; a rotated control ends
    // up with the upright box around it.
    glm::vec2 low(1e9f), high(-1e9f);
    for (glm::vec2 corner : rect->WorldCorners()) {
        const glm::vec2 onScreen = scaling.CanvasToScreen(corner);
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
    }
    return {low, high};
}

bool KeyFocus::IsReachable(Selectable* control) {
    if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) return false;
    // Without either of these ScreenBounds returns zeros, and the centre (0, 0) would pass the
    // screen test below.
    if (!control->object()->GetComponent<RectTransform>() ||
        !control->object()->GetComponentInParent<Canvas>())
        return false;
    const glm::vec2 centre = Centre(*control);
    const glm::vec2 size = Canvas::ScreenSize();
    if (centre.x < 0.f || centre.y < 0.f || centre.x >= size.x || centre.y >= size.y) return false;
    UiHit hit = EventSystem::Raycast(centre);
    // The hit may be a label or image inside the control, so what counts is the press handler
    // found from it. Another control on top yields a different handler and makes this one
    // unreachable.
    return hit && FindPointerHandler(hit.graphic->object(), &PointerHandler::HandlesPress) == control;
}

std::vector<Selectable*> KeyFocus::Reachable() {
    std::vector<Selectable*> all;
    for (Canvas* canvas : Canvas::ActiveCanvases()) Collect(*canvas->object(), all);
    std::vector<std::pair<glm::vec2, Selectable*>> reachable;
    for (Selectable* control : all) {
        if (IsReachable(control)) reachable.emplace_back(Centre(*control), control);
    }
    std::stable_sort(reachable.begin(), reachable.end(), [](const auto& a, const auto& b) {
        // Screen y grows upwards, so the greater y comes first.
        if (std::fabs(a.first.y - b.first.y) > kRowPixels) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Selectable*> out;
    for (const auto& entry : reachable) out.push_back(entry.second);
    return out;
}

void KeyFocus::Process() {
    if (Input::GetPointerDown()) current_ = nullptr;
    // Done before the keys are read, so the arrows and Enter never start from a control that has
    // gone out of reach.
    if (current_ && !IsReachable(current_.Get())) current_ = nullptr;
    // While an element holds the event system's keyboard focus, such as a text box being edited,
    // the keys are left to it.
    if (EventSystem::Focused()) return;
    using Nav = Input::NavKey;
    // Tab is left for others to read too: nothing else moves on it.
    if (Input::GetNavKeyDown(Nav::Tab) || Input::GetNavKeyDown(Nav::BackTab))
        Cycle(Input::GetNavKeyDown(Nav::Tab));
    Step(Nav::Up, FocusStep::Direction::Up);
    Step(Nav::Down, FocusStep::Direction::Down);
    Step(Nav::Left, FocusStep::Direction::Left);
    Step(Nav::Right, FocusStep::Direction::Right);
    // Read after the moves, so Enter in the same frame as Tab presses the newly focused control.
    if (Selectable* control = current_.Get(); control && Input::GetNavKeyDown(Nav::Enter)) {
        Input::ConsumeNavKey(Nav::Enter);
        // Left at its defaults: the positions are zero and the canvas is null, which a control's
        // click handler must cope with.
        PointerEvent event;
        // As a tap's click: the control does what it does for a finger.
        control->OnPointerClick(event);
    }
}

}  // namespace eng
