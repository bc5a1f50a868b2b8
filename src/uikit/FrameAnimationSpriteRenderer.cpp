/*
 * Resolves a picture's name to a texture and rectangle and writes both to the target's material.
 */
#include "uikit/FrameAnimationSpriteRenderer.h"

#include "engine/render/TextureAtlas.h"

void FrameAnimationSpriteRenderer::UseAtlas(const eng::TextureAtlas& atlas) {
    const eng::TextureAtlas* sheet = &atlas;
    findSprite = [sheet](const std::string& name) -> std::optional<SpriteFrame> {
        std::optional<glm::vec4> rect = sheet->Rect(name);
        if (!rect) return std::nullopt;
        return SpriteFrame{&sheet->GetTexture(), *rect};
    };
}

void FrameAnimationSpriteRenderer::SetSprite(const std::string& sprite) {
    // Without a finder the animation still advances, but the material stays unchanged.
    if (!findSprite) return;
    std::optional<SpriteFrame> frame = findSprite(sprite);
    if (!frame) return;
    eng::Material& material = target->material;
    // The texture is set along with the rectangle because a finder may return frames from
    // different textures.
    material.mainTexture = frame->texture;
    material.mainRect = frame->rect;
    material.sideRect = frame->rect;
}
