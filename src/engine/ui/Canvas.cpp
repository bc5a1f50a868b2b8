/*
 * Sizes canvases to one shared screen size and gathers their drawing into a flat command list.
 * Enabled canvases enter themselves in a static registry, DrawAll walks a sorted copy of it, and
 * each canvas appends its object tree depth first. Layout is separate from drawing: Refresh has to
 * run after the screen size or the scaling changes, as Draw does not call it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
glm::vec2 screenSize{720.0f, 1280.0f};
}  // namespace

std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    // CanvasSize follows at once, but a canvas keeps its old root size until its next Refresh.
    screenSize = pixels;
}
glm::vec2 Canvas::ScreenSize() {
    return screenSize;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    // Sorting a copy leaves the registry in the order of enabling, which the stable sort keeps
    // among equals; a canvas turned off and on again moves behind its equals.
    std::vector<Canvas*> canvases = Registry();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

glm::vec2 Canvas::CanvasSize() const {
    // A copy takes the shared screen size, so scaling itself stays unchanged in this const method.
    CanvasScaling fitted = scaling;
    fitted.SetScreenSize(screenSize);
    return fitted.CanvasSize();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    CanvasScaling fitted = scaling;
    fitted.SetScreenSize(screenSize);
    return fitted.ScreenToCanvas(screenPoint);
}

RectTransform* Canvas::rectTransform() const {
    return object()->GetComponent<RectTransform>();
}

void Canvas::Awake() {
    if (!rectTransform()) object()->AddComponent<RectTransform>();
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* root = rectTransform();
    if (!root) return;
    glm::vec2 size = CanvasSize();
    if (root->sizeDelta() != size || root->pivot() != glm::vec2(0.5f))
        root->SetAnchoring({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    // With the pivot at the centre, half the size puts the lower-left corner at the origin: 720 x
    // 1280 gives (360, 640).
    transform().SetLocalPosition({size.x * 0.5f, size.y * 0.5f, 0.0f});
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(1.0f));
    RectTransform::LayoutTree(*object());
}

namespace {
void DrawTree(const Object& object, UiDrawList& list) {
    if (!object.activeInHierarchy()) return;
    const RectMask* mask = object.GetComponent<RectMask>();
    bool clips = mask && mask->enabled();
    // The object's own graphics come before the clip push, so a mask cuts only what its children
    // draw.
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->enabled()) graphic->Draw(list);
    if (clips) {
        UiDrawCommand push;
        push.kind = UiDrawCommand::Kind::PushClip;
        push.source = &object;
        push.rect = mask->CanvasRect();
        list.Add(push);
    }
    for (const auto& child : object.children()) DrawTree(*child, list);
    if (clips) {
        UiDrawCommand pop;
        pop.kind = UiDrawCommand::Kind::PopClip;
        pop.source = &object;
        list.Add(pop);
    }
}
}  // namespace

void Canvas::Draw(UiDrawList& list) const {
    if (isActiveAndEnabled()) DrawTree(*object(), list);
}

void Canvas::DrawAll(UiDrawList& list) {
    for (Canvas* canvas : ActiveCanvases()) canvas->Draw(list);
}

void Canvas::OnEnable() {
    auto& canvases = Registry();
    // A second entry would draw the canvas twice.
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) canvases.push_back(this);
}

void Canvas::OnDisable() {
    auto& canvases = Registry();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

}  // namespace eng
