/*
 * Turns polled pointer input into handler calls. Process runs press, move, release and wheel in
 * that order; a press raycasts for the topmost graphic, walks up from it to find one component for
 * the press and one for a drag, and stores both in pointer_, which the later move and release read
 * back. The state is file-wide and holds a single pointer, so Install resets it and a second
 * Install replaces the first. Focus is kept beside it, and typed text is passed on only when the
 * focused component is an InputField.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"

namespace eng {

namespace {

struct Candidate {
    Graphic* graphic;
    std::optional<UiRect> clip;
};

// With no clip yet, b alone applies. Rectangles that do not overlap give size zero rather than a
// negative one: spans 0..10 and 20..30 yield low 20, high 10, size 0.
std::optional<UiRect> Intersect(const std::optional<UiRect>& a, const UiRect& b) {
    if (!a) return b;
    glm::vec2 low = glm::max(a->Min(), b.Min());
    glm::vec2 high = glm::min(a->Max(), b.Max());
    glm::vec2 size = glm::max(high - low, glm::vec2(0.0f));
    return UiRect{low.x, low.y, size.x, size.y};
}

// Walks depth first, parents before children, so later entries count as being in front and Raycast
// reads the list backwards. The clip is passed by value, so a mask narrows its own object and
// descendants but not its siblings.
void CollectTargets(Object& object, std::optional<UiRect> clip, std::vector<Candidate>& out) {
    if (!object.activeInHierarchy()) return;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled())
        clip = Intersect(clip, mask->CanvasRect());
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->enabled() && graphic->raycastTarget) out.push_back({graphic, clip});
    for (const auto& child : object.children()) CollectTargets(*child, clip, out);
}

PointerHandler* AsHandler(Component* component) {
    return dynamic_cast<PointerHandler*>(component);
}

// The one pointer being routed: where it went down, who took the press and who would take a drag.
struct PointerState {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    glm::vec2 pressScreen{0.0f};
    glm::vec2 lastScreen{0.0f};
    Ref<Component> press;
    Ref<Component> drag;
    Canvas* canvas = nullptr;
};

PointerState pointer_;
Ref<Component> focused_;
Engine* engine_ = nullptr;
int system_ = 0;

}  // namespace

// Tries the objects from the given one upwards and returns the first active, enabled component
// whose `handles` method says yes. The object carrying a Canvas is still searched, but the walk
// ends there, so handlers above the nearest canvas are not reached.
Component* FindPointerHandler(Object* from, bool (PointerHandler::*handles)() const) {
    for (Object* at = from; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->isActiveAndEnabled() && (handler->*handles)()) return component.get();
        }
        if (at->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::Install(Engine& engine) {
    Uninstall();
    engine_ = &engine;
    system_ = engine.AddSystem(Engine::Phase::EarlyUpdate, [] { Process(); });
    Input::SetPointerOverUiQuery([](glm::vec2 screen) { return IsPointerOverUi(screen); });
    pointer_ = {};
    focused_ = nullptr;
    KeyFocus::Set(nullptr);
}

void EventSystem::Uninstall() {
    // The system is removed only while that engine is still the current one; otherwise the stored
    // pointer is dropped without being dereferenced.
    if (engine_ && Engine::Current() == engine_) engine_->RemoveSystem(system_);
    engine_ = nullptr;
    system_ = 0;
    Input::SetPointerOverUiQuery(nullptr);
    pointer_ = {};
    focused_ = nullptr;
}

UiHit EventSystem::Raycast(glm::vec2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled()) continue;
        glm::vec2 point = canvas->ScreenToCanvas(screenPoint);
        std::vector<Candidate> candidates;
        CollectTargets(*canvas->object(), std::nullopt, candidates);
        for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
            if (c->clip && !c->clip->Contains(point)) continue;
            if (!c->graphic->HitTest(point)) continue;
            if (!CanvasGroup::AllowsRaycasts(c->graphic->object())) continue;
            return {c->graphic, canvas, point};
        }
    }
    return {};
}

Component* EventSystem::Focused() {
    return focused_.Get();
}

void EventSystem::SetFocused(Component* component) {
    Component* previous = focused_.Get();
    if (previous == component) return;
    // Focus is switched before the old handler hears of it. An InputField ending its edit checks
    // whether Focused() is itself, and with the old value still in place it would clear the focus
    // just given to the new component.
    focused_ = component;
    if (auto* handler = AsHandler(previous)) handler->OnFocusLost();
}

void EventSystem::FeedTextInput(std::string_view utf8) {
    if (auto* field = dynamic_cast<InputField*>(Focused())) field->editor().HandleTextInput(utf8);
}

void EventSystem::FeedComposition(std::string_view utf8) {
    if (auto* field = dynamic_cast<InputField*>(Focused())) field->editor().HandleComposition(utf8);
}

void EventSystem::FeedEditKey(EditKey key, bool shift) {
    if (auto* field = dynamic_cast<InputField*>(Focused())) field->editor().HandleKey(key, shift);
}

// Reads pressScreen and lastScreen from pointer_, so callers must build the event before those are
// reset or advanced.
PointerEvent EventSystem::MakeEvent(glm::vec2 screenPoint, Canvas* canvas) {
    PointerEvent event;
    event.canvas = canvas;
    if (canvas) {
        event.position = canvas->ScreenToCanvas(screenPoint);
        event.pressPosition = canvas->ScreenToCanvas(pointer_.pressScreen);
        event.delta = event.position - canvas->ScreenToCanvas(pointer_.lastScreen);
    }
    return event;
}

void EventSystem::Process() {
    for (Canvas* canvas : Canvas::ActiveCanvases()) canvas->Refresh();
    glm::vec2 position = Input::pointerPosition();
    // Press is handled before release, so a tap reported as down and up in the same frame still
    // goes through both steps.
    if (Input::GetPointerDown()) PointerDown(position);
    if (pointer_.down && position != pointer_.lastScreen) PointerMove(position);
    // The second condition finishes a press whose release was not reported: the pointer is no
    // longer held, and this is not the frame it went down.
    if (Input::GetPointerUp() || (pointer_.down && !Input::GetPointer() && !Input::GetPointerDown()))
        PointerUp(position);
    if (Input::scrollDelta() != 0.0f) Scroll(position, Input::scrollDelta());
    KeyFocus::Process();
}

void EventSystem::PointerDown(glm::vec2 screenPoint) {
    if (pointer_.down) PointerUp(pointer_.lastScreen);  // a lost release: finish the old press first
    UiHit hit = Raycast(screenPoint);
    pointer_ = {};
    pointer_.down = true;
    pointer_.pressScreen = pointer_.lastScreen = screenPoint;
    pointer_.canvas = hit.canvas;
    Object* target = hit ? hit.graphic->object() : nullptr;
    Component* press = target ? FindPointerHandler(target, &PointerHandler::HandlesPress) : nullptr;
    // Tapping anywhere but the focused field ends its edit.
    if (Focused() && Focused() != press) SetFocused(nullptr);
    if (!hit) return;
    pointer_.press = press;
    pointer_.drag = FindPointerHandler(target, &PointerHandler::HandlesDrag);
    pointer_.eligibleForClick = press != nullptr;
    PointerEvent event = MakeEvent(screenPoint, hit.canvas);
    if (Component* drag = pointer_.drag.Get()) AsHandler(drag)->OnPotentialDrag(event);
    if (press) AsHandler(press)->OnPointerDown(event);
}

void EventSystem::PointerMove(glm::vec2 screenPoint) {
    PointerEvent event = MakeEvent(screenPoint, pointer_.canvas);
    if (!pointer_.dragging && pointer_.drag) {
        if (glm::length(event.position - event.pressPosition) >= dragThreshold) {
            // The drag takes the pointer over: the press ends without a click.
            if (Component* press = pointer_.press.Get()) {
                AsHandler(press)->OnPointerUp(event);
                pointer_.press = nullptr;
            }
            pointer_.eligibleForClick = false;
            pointer_.dragging = true;
            // The drag starts from where the press was, not from where the threshold was crossed.
            // With threshold 12, moving from 0 to 8 and then to 15 sends OnBeginDrag at 0, then
            // OnDrag at 15 with delta 7.
            PointerEvent begin = event;
            begin.position = event.pressPosition;
            begin.delta = glm::vec2(0.0f);
            if (Component* drag = pointer_.drag.Get()) AsHandler(drag)->OnBeginDrag(begin);
        }
    }
    if (pointer_.dragging) {
        if (Component* drag = pointer_.drag.Get()) AsHandler(drag)->OnDrag(event);
    }
    pointer_.lastScreen = screenPoint;
}

void EventSystem::PointerUp(glm::vec2 screenPoint) {
    if (!pointer_.down) return;
    PointerEvent event = MakeEvent(screenPoint, pointer_.canvas);
    // The state is copied and cleared first, so a handler that leads back into the router finds no
    // press in progress.
    PointerState state = pointer_;
    pointer_ = {};
    if (Component* press = state.press.Get()) {
        AsHandler(press)->OnPointerUp(event);
        if (state.eligibleForClick) {
            UiHit hit = Raycast(screenPoint);
            Component* under =
                hit ? FindPointerHandler(hit.graphic->object(), &PointerHandler::HandlesPress) : nullptr;
            // Released over the element that was pressed: a click.
            if (under == press) AsHandler(press)->OnPointerClick(event);
        }
    }
    if (state.dragging) {
        if (Component* drag = state.drag.Get()) AsHandler(drag)->OnEndDrag(event);
    }
}

void EventSystem::Scroll(glm::vec2 screenPoint, float notches) {
    UiHit hit = Raycast(screenPoint);
    if (!hit) return;
    Component* handler = FindPointerHandler(hit.graphic->object(), &PointerHandler::HandlesScroll);
    if (!handler) return;
    PointerEvent event = MakeEvent(screenPoint, hit.canvas);
    event.scrollDelta = notches;
    AsHandler(handler)->OnScroll(event);
}

}  // namespace eng
