/*
 * Sets mesh, texture and rectangles together, or leaves the renderer untouched if anything needed
 * is missing.
 */
#include "play/PictureQuad.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "play/BoardArt.h"

void PictureQuad::ApplyLook() {
    auto* renderer = object()->GetComponent<eng::MeshRenderer>();
    BoardArt& art = BoardArt::Shared();
    if (!renderer || !art.Ready()) return;
    const eng::Texture* texture = art.Picture(picture);
    if (!texture) return;
    renderer->mesh = art.QuadMesh();
    renderer->material.mainTexture = texture;
    // The mirrored rectangle starts at 1 and runs back: 0.25 across the quad reads the picture at
    // 0.75.
    renderer->material.mainRect = mirrored ? glm::vec4(1, 0, -1, 1) : glm::vec4(0, 0, 1, 1);
    renderer->material.sideRect = renderer->material.mainRect;
}
