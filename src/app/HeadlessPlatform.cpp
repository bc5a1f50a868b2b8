/*
 * Runs the game without a visible window: events go through a windowless pump made in Open, and a
 * renderer is built on the first screenshot, then reused until Close drops it.
 */
#include "app/HeadlessPlatform.h"

#include <cstdlib>

#include "app/RenderHost.h"
#include "engine/platform/SdlEventPump.h"

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::Open(eng::Engine&, std::string& error) {
    events_ = eng::SdlEventPump::Windowless(ScreenSize(), error);
    return events_ != nullptr;
}

void HeadlessPlatform::Close() {
    renderer_.reset();
    events_.reset();
}

bool HeadlessPlatform::PumpEvents() {
    // With no pump, before Open or after Close, true keeps the run going.
    return events_ ? events_->Pump() : true;
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        // Headless means no display, whatever the environment says.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::WindowOptions options;
        options.hidden = true;
        options.resizable = false;
        options.width = ScreenSize().x;
        options.height = ScreenSize().y;
        std::string reason;
        // SDL reads the driver name when video starts, so it has to be set by now.
        renderer_ = RenderHost::Create(options, reason);
        if (!renderer_) {
            error = "cannot draw a screenshot of " + path + ": " + reason;
            return false;
        }
    }
    return renderer_->Screenshot(path, error);
}
