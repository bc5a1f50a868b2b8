/*
 * Spreads one colour over all graphics below the element in two separate ways. SetGraphic records
 * colours that SetColor later multiplies, while Start collects the graphics to which Update passes
 * the tint.
 */
#include "uikit/GraphicGroup.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"

std::vector<eng::Ref<eng::Graphic>> GraphicGroup::Descendants() const {
    std::vector<eng::Ref<eng::Graphic>> found;
    for (eng::Graphic* graphic : object()->GetComponentsInChildren<eng::Graphic>(true)) {
        // Leaving itself out keeps Update from laying the tint on its own source.
        if (graphic != this) found.emplace_back(graphic);
    }
    return found;
}

void GraphicGroup::SetGraphic() {
    graphics = Descendants();
    colors.clear();
    for (const eng::Ref<eng::Graphic>& graphic : graphics) colors.push_back(graphic->color);
}

void GraphicGroup::SetColor(glm::vec4 color) {
    for (size_t i = 0; i < graphics.size(); ++i) {
        eng::Graphic* graphic = graphics[i].Get();
        if (!graphic) continue;
        // Working from the recorded colour keeps repeated calls from adding up: a recorded red of
        // 0.8 times 0.5 gives 0.4 every time.
        graphic->color = i < colors.size() ? colors[i] * color : color;
    }
}

void GraphicGroup::Start() {
    canvasRenderers = Descendants();
}

void GraphicGroup::Update() {
    // The stored tint starts white, so the descendants are left alone until the tint first
    // differs.
    if (tint() == oldColor) return;
    oldColor = tint();
    for (const eng::Ref<eng::Graphic>& renderer : canvasRenderers) {
        if (eng::Graphic* graphic = renderer.Get()) graphic->SetTint(oldColor);
    }
}

void GraphicGroup::OnCloned(const eng::CloneMap& map) {
    for (eng::Ref<eng::Graphic>& graphic : graphics) map.Remap(graphic);
    for (eng::Ref<eng::Graphic>& renderer : canvasRenderers) map.Remap(renderer);
}
