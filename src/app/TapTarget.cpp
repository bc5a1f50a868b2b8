/*
 * Turns an object path into the screen point that presses the control there, or into a sentence
 * saying why a tap would fail. Find narrows down step by step: the object, an enabled control on
 * it, whether it is interactable, its canvas, its centre on screen and finally a hit test at that
 * centre. The first check that fails fills in the error and returns with ok still false.
 */
#include "app/TapTarget.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string PointText(glm::vec2 point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", point.x, point.y);
    return text;
}

// The first enabled control among the object's components, or null; a disabled one is skipped, so
// Find reports it as nothing to press.
eng::Selectable* ControlOn(eng::Object& object) {
    for (const auto& component : object.components()) {
        auto* control = dynamic_cast<eng::Selectable*>(component.get());
        if (control && control->isActiveAndEnabled()) return control;
    }
    return nullptr;
}

// The element's rectangle in engine screen pixels (origin bottom left): lowest and highest corner.
glm::vec4 BoundsOnScreen(const eng::RectTransform& rect, const eng::Canvas& canvas) {
    // A copy, because the canvas is const and setting the screen size changes the scaling.
    eng::CanvasScaling scaling = canvas.scaling;
    scaling.SetScreenSize(eng::Canvas::ScreenSize());
    glm::vec2 low(1e9f), high(-1e9f);
    for (glm::vec2 corner : rect.WorldCorners()) {
        glm::vec2 onScreen = scaling.CanvasToScreen(corner);
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
    }
    return {low, high};
}

}  // namespace

// Climbs from the object to the root, putting each parent's name in front: OK under Dialog under
// Root gives Root/Dialog/OK. Null gives an empty path.
std::string TapTarget::PathOf(const eng::Object* object) {
    std::string path;
    for (const eng::Object* at = object; at; at = at->parent())
        path = path.empty() ? at->name() : at->name() + "/" + path;
    return path;
}

TapTarget::Result TapTarget::Find(std::string_view objectPath) {
    Result result;
    const std::string name = Quoted(objectPath);
    eng::Object* object = eng::Object::FindObject(objectPath);
    if (!object) {
        result.error = "no active object at " + name;
        return result;
    }
    eng::Selectable* control = ControlOn(*object);
    if (!control) {
        result.error = name + " has nothing to press";
        return result;
    }
    if (!control->IsInteractable()) {
        result.error = name + " does not take presses right now";
        return result;
    }
    auto* rect = object->GetComponent<eng::RectTransform>();
    auto* canvas = object->GetComponentInParent<eng::Canvas>();
    if (!rect || !canvas) {
        result.error = name + " is not on a canvas";
        return result;
    }
    // Lay out what changed since the last frame, as the event system does before it routes a tap.
    for (eng::Canvas* each : eng::Canvas::ActiveCanvases()) each->Refresh();
    // Stored before the remaining checks, so a control that is off the screen or covered still
    // reports where it is.
    result.bounds = BoundsOnScreen(*rect, *canvas);
    const glm::vec2 screen =
        (glm::vec2(result.bounds.x, result.bounds.y) + glm::vec2(result.bounds.z, result.bounds.w)) * 0.5f;
    const glm::vec2 size = eng::Canvas::ScreenSize();
    // Engine pixels count from the bottom, a script's from the top: on a screen 1080 high, y 200
    // becomes 880. The hit test still takes the unflipped point.
    const glm::vec2 shown(screen.x, size.y - screen.y);
    if (screen.x < 0.f || screen.y < 0.f || screen.x >= size.x || screen.y >= size.y) {
        result.error = name + " is off the screen (its centre is at " + PointText(shown) + ")";
        return result;
    }
    eng::UiHit hit = eng::EventSystem::Raycast(screen);
    eng::Component* taker =
        hit ? eng::FindPointerHandler(hit.graphic->object(), &eng::PointerHandler::HandlesPress) : nullptr;
    // Also taken when nothing was hit, as taker is then null and control is not.
    if (taker != control) {
        result.error = hit ? name + " is covered: a tap at its centre " + PointText(shown) + " lands on " +
                                 Quoted(PathOf(hit.graphic->object()))
                           : "nothing takes a tap at the centre of " + name + " " + PointText(shown);
        return result;
    }
    result.ok = true;
    result.point = shown;
    return result;
}
