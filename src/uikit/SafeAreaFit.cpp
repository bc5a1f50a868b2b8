/*
 * Shifts a canvas's edge children by the screen insets, again on every late update. The insets are
 * one static pair shared by all canvases, top in x and bottom in y, so a new value takes effect at
 * the next pass.
 */
#include "uikit/SafeAreaFit.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectTransform.h"

namespace {

glm::vec2& TheInsets() {
    static glm::vec2 insets{0.f};
    return insets;
}

}  // namespace

void SafeAreaFit::SetInsets(float topPixels, float bottomPixels) {
    TheInsets() = {topPixels, bottomPixels};
}

glm::vec2 SafeAreaFit::Insets() {
    return TheInsets();
}

void SafeAreaFit::Apply() {
    auto* canvas = object()->GetComponent<eng::Canvas>();
    if (!canvas) return;
    // Works on a copy, so the canvas's own scaling stays unchanged while pixels are turned into
    // canvas units.
    eng::CanvasScaling fitted = canvas->scaling;
    fitted.SetScreenSize(eng::Canvas::ScreenSize());
    const glm::vec2 units = TheInsets() / fitted.ScaleFactor();
    for (const auto& child : object()->children()) {
        auto* rect = child->GetComponent<eng::RectTransform>();
        if (!rect || rect->anchorMin().y != rect->anchorMax().y) continue;
        const float edge = rect->anchorMin().y;
        if (edge != 0.f && edge != 1.f) continue;
        auto found = designed_.find(child.get());
        // The position is recorded at first sight and every shift starts from it, so shifts never
        // add up. With a top inset of 120 pixels at scale 2, a child designed at y -40 stays at
        // -100. A later move by other code is undone at the next pass.
        if (found == designed_.end()) found = designed_.emplace(child.get(), rect->anchoredPosition()).first;
        const glm::vec2 designed = found->second;
        const glm::vec2 placed = designed + glm::vec2(0.f, edge == 1.f ? -units.x : units.y);
        if (rect->anchoredPosition() != placed) rect->SetAnchoredPosition(placed);
    }
}
