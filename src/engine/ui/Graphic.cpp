/*
 * Gives a graphic a rectangle if it has none, works out its final colour, skips drawing when
 * nothing would show and decides whether a point hits it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
    if (!rectTransform()) object()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return object()->GetComponent<RectTransform>();
}

glm::vec4 Graphic::FinalColor() const {
    glm::vec4 final = color * tint_;
    final.a *= CanvasGroup::GroupAlpha(object());
    return final;
}

void Graphic::Draw(UiDrawList& list) const {
    if (!drawn || !rectTransform()) return;
    glm::vec4 final = FinalColor();
    if (final.a <= 0.0f) return;
    AddCommands(list, final);
}

bool Graphic::HitTest(glm::vec2 canvasPoint) const {
    RectTransform* rect = rectTransform();
    if (!rect) return false;
    if (minimumHitSize.x <= 0.0f && minimumHitSize.y <= 0.0f) return rect->ContainsWorldPoint(canvasPoint);
    UiRect area = rect->rect();
    const glm::vec2 centre = area.Center();
    // Each axis grows on its own around the centre: a 100 by 10 rectangle with a minimum of 44 by
    // 44 is tested as 100 by 44. The point is brought into local space to match.
    const glm::vec2 size = glm::max(area.Size(), minimumHitSize);
    area = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    return area.Contains(rect->WorldToLocal(canvasPoint));
}

}  // namespace eng
