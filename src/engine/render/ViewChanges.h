#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Mesh.h"

namespace eng {

// What changed in a camera's view since the frame last drawn. The settings and the items of each
// drawn frame are kept; the next frame's are compared with them, item by item in the order they were
// submitted, so a frame in which a few items moved or changed colour names just those.
class ViewChanges {
  public:
    // One drawn item as far as its pixels go.
    struct Item {
        unsigned long mesh = 0;
        unsigned long texture = 0;
        uint32_t flags = 0;  // transparent, casts shadows, mirrored
        MeshInstance instance{};
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };
    // Everything else the picture depends on.
    struct Settings {
        glm::mat4 cameraWorld{1.0f};
        glm::vec4 lens{0.0f};  // field of view, near and far clip, clears (1) or not (0)
        glm::vec4 background{0.0f};
        PixelRect viewport;
        glm::vec4 lightDirection{0.0f};
        glm::vec4 lightColor{0.0f};
        glm::vec4 skyAmbient{0.0f};
        glm::vec4 groundAmbient{0.0f};
        glm::vec4 lightLevels{0.0f};  // intensity, shadow strength, shadows on (1) or off (0)
        int shadowMapSize = 0;
    };
    enum class Kind {
        None,  // the same picture as the kept one
        Some,  // the items listed changed; nothing else did
        All    // the picture has to be drawn whole
    };

    static Settings SettingsOf(const CameraView& camera, const DirectionalLight& light,
                               const PixelRect& viewport, int shadowMapSize);

    // Compares a frame with the kept one; with Kind::Some, `changed` holds the changed items' indices.
    Kind Compare(const Settings& settings, const std::vector<Item>& items,
                 std::vector<size_t>& changed) const;
    // The kept frame's item at an index Compare reported.
    const Item& Kept(size_t index) const { return items_[index]; }
    bool HasKept() const { return kept_; }

    // Keeps a drawn frame for the next comparison; `items` is left with the previous frame's.
    void Keep(const Settings& settings, std::vector<Item>& items);
    void Forget() { kept_ = false; }

  private:
    bool kept_ = false;
    Settings settings_;
    std::vector<Item> items_;
};

}  // namespace eng
