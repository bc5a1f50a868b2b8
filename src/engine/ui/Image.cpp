#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void Image::AddCommands(UiDrawList& list, glm::vec4 finalColor) const {
    RectTransform* rect = rectTransform();
    std::array<glm::vec2, 4> corners = rect->WorldCorners();  // bl, tl, tr, br
    UiDrawCommand command;
    command.source = object();
    command.color = finalColor;
    command.sprite = sprite;
    if (type == Type::Sliced) {
        command.kind = UiDrawCommand::Kind::NineSlice;
        glm::vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
        glm::vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
        command.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
        command.corners = corners;
        command.border = border;
        list.Add(std::move(command));
        return;
    }
    if (type == Type::Filled) {
        float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        bool fromEnd = fillOrigin == FillOrigin::End;
        float low = fromEnd ? 1.0f - amount : 0.0f;
        float high = fromEnd ? 1.0f : amount;
        auto [bl, tl, tr, br] = corners;
        if (fillMethod == FillMethod::Horizontal) {
            corners = {Lerp(bl, br, low), Lerp(tl, tr, low), Lerp(tl, tr, high), Lerp(bl, br, high)};
            command.uv = {low, 0.0f, high - low, 1.0f};
        } else {
            corners = {Lerp(bl, tl, low), Lerp(bl, tl, high), Lerp(br, tr, high), Lerp(br, tr, low)};
            command.uv = {0.0f, low, 1.0f, high - low};
        }
    }
    command.corners = corners;
    list.Add(std::move(command));
}

}  // namespace eng
