#include "engine/render/ViewChanges.h"

#include <cstring>
#include <type_traits>

namespace eng {
namespace {

// Bitwise equality, as a picture drawn from the same bits is the same picture.
template <typename T>
bool Same(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

glm::vec4 Vec(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

ViewChanges::Settings ViewChanges::SettingsOf(const CameraView& camera, const DirectionalLight& light,
                                              const PixelRect& viewport, int shadowMapSize) {
    Settings settings;
    settings.cameraWorld = camera.world;
    settings.lens = {camera.fieldOfView, camera.nearClip, camera.farClip, camera.clearColor ? 1.0f : 0.0f};
    settings.background = Vec(camera.background);
    settings.viewport = viewport;
    settings.lightDirection = glm::vec4(light.direction, 0.0f);
    settings.lightColor = Vec(light.color);
    settings.skyAmbient = Vec(light.skyAmbient);
    settings.groundAmbient = Vec(light.groundAmbient);
    settings.lightLevels = {light.intensity, light.shadowStrength, light.shadows ? 1.0f : 0.0f, 0.0f};
    settings.shadowMapSize = shadowMapSize;
    return settings;
}

ViewChanges::Kind ViewChanges::Compare(const Settings& settings, const std::vector<Item>& items,
                                       std::vector<size_t>& changed) const {
    changed.clear();
    if (!kept_ || !Same(settings, settings_) || items.size() != items_.size()) return Kind::All;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& now = items[i];
        const Item& before = items_[i];
        // Another mesh, texture or kind of drawing in the same place of the list: the order of the
        // groups may change, so the whole picture is drawn.
        if (now.mesh != before.mesh || now.texture != before.texture || now.flags != before.flags ||
            !Same(now.low, before.low) || !Same(now.high, before.high)) {
            return Kind::All;
        }
        if (!Same(now.instance, before.instance)) changed.push_back(i);
    }
    return changed.empty() ? Kind::None : Kind::Some;
}

void ViewChanges::Keep(const Settings& settings, std::vector<Item>& items) {
    settings_ = settings;
    std::swap(items_, items);
    kept_ = true;
}

}  // namespace eng
