/*
 * Sets a camera's viewport rectangle from a design shape and the current screen size. The static
 * calls serve code that holds an object or a camera, while the component fits its target whenever
 * it is enabled.
 */
#include "uikit/AdjustAspect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/AspectFit.h"
#include "engine/render/Screen.h"

namespace {

constexpr const char* kNoCamera = "cameraが設定されていません。";
constexpr const char* kObjectWithoutCamera = "gameObjectにCameraのComponentが付いていません。";

}  // namespace

void AdjustAspect::Adjust(eng::Object* cameraObject) {
    if (!cameraObject) {
        eng::Log::Warning(kNoCamera);
        return;
    }
    eng::Camera* camera = cameraObject->GetComponent<eng::Camera>();
    if (!camera) {
        eng::Log::Warning(kObjectWithoutCamera);
        return;
    }
    Adjust(camera, Width, Height);
}

void AdjustAspect::Adjust(eng::Camera* camera, float designWidth, float designHeight) {
    if (!camera) {
        eng::Log::Warning(kNoCamera);
        return;
    }
    // The screen size is read once per call, so a later size change shows only after another
    // Adjust or enable.
    camera->rect = eng::FitAspect(designWidth, designHeight, static_cast<float>(eng::Screen::width()),
                                  static_cast<float>(eng::Screen::height()));
}

void AdjustAspect::OnEnable() {
    if (target) {
        Adjust(target.Get(), width, height);
        return;
    }
    eng::Camera* own = object()->GetComponent<eng::Camera>();
    if (!own) {
        eng::Log::Warning(kObjectWithoutCamera);
        return;
    }
    // Remembering the found camera spares the lookup on later enables.
    target = own;
    Adjust(own, width, height);
}

// The copy constructor copies target as it is, so the clone's reference is remapped here.
void AdjustAspect::OnCloned(const eng::CloneMap& map) {
    map.Remap(target);
}
