#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

// Draws a mesh with a material at its object's world matrix while enabled on an active object.
class MeshRenderer : public Clonable<MeshRenderer> {
  public:
    std::shared_ptr<Mesh> mesh;
    Material material;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // Renderers that are enabled on active objects.
    static const std::vector<MeshRenderer*>& Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
