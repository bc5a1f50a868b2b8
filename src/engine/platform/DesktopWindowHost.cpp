/*
 * Opens the game window with its renderer and event pump, and takes them down again. Open makes
 * the render host first, because the pump needs the window handle, then installs the renderer as a
 * system of the engine. Close undoes this in reverse.
 */
#include "engine/platform/DesktopWindowHost.h"

#include "engine/core/Engine.h"
#include "engine/platform/RenderHost.h"
#include "engine/platform/SdlEventPump.h"

namespace eng {

DesktopWindowHost::DesktopWindowHost() = default;

DesktopWindowHost::~DesktopWindowHost() {
    Close();
}

bool DesktopWindowHost::Open(Engine& engine, std::string& error) {
    WindowOptions options;
    // Portrait 9:16 at a size that fits most desktop screens.
    options.width = 450;
    options.height = 800;
    host_ = RenderHost::Create(options, error);
    if (!host_) {
        error = "cannot open the game window: " + error + " (run with --headless where there is no display)";
        return false;
    }
    events_ = std::make_unique<SdlEventPump>(host_->window().Handle());
    engine_ = &engine;
    renderSystem_ = host_->renderer().Install(engine);
    return true;
}

void DesktopWindowHost::Close() {
    // The system leaves the engine before host_ destroys its renderer, so the engine must outlive
    // the open window. Clearing the fields lets Close run again, as the destructor does after an
    // explicit Close.
    if (engine_ && renderSystem_) engine_->RemoveSystem(renderSystem_);
    renderSystem_ = 0;
    engine_ = nullptr;
    events_.reset();
    host_.reset();
}

bool DesktopWindowHost::PumpEvents() {
    return events_ ? events_->Pump() : false;
}

void DesktopWindowHost::Present() {
    if (host_) host_->window().Swap();
}

bool DesktopWindowHost::SaveScreenshot(const std::string& path, std::string& error) {
    if (!host_) {
        error = "no window is open";
        return false;
    }
    return host_->Screenshot(path, error);
}

glm::ivec2 DesktopWindowHost::ScreenSize() const {
    return events_ ? events_->DrawableSize() : glm::ivec2(450, 800);
}

}  // namespace eng
