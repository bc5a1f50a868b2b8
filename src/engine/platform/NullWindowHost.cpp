/*
 * Runs the game without a window: events come from a windowless pump, and a renderer is made only
 * when the first screenshot is asked for. That renderer is then kept for later screenshots until
 * Close.
 */
#include "engine/platform/NullWindowHost.h"

#include <cstdlib>

#include "engine/platform/RenderHost.h"
#include "engine/platform/SdlEventPump.h"

namespace eng {

NullWindowHost::NullWindowHost() = default;
NullWindowHost::~NullWindowHost() = default;

bool NullWindowHost::Open(Engine&, std::string& error) {
    events_ = SdlEventPump::Windowless(ScreenSize(), error);
    return events_ != nullptr;
}

void NullWindowHost::Close() {
    renderer_.reset();
    events_.reset();
}

bool NullWindowHost::PumpEvents() {
    // Without a pump the answer is true, so the run goes on.
    return events_ ? events_->Pump() : true;
}

bool NullWindowHost::SaveScreenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        // Headless means no display, whatever the environment says.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.hidden = true;
        options.resizable = false;
        options.width = ScreenSize().x;
        options.height = ScreenSize().y;
        std::string reason;
        // The reason goes to a string of its own, so that error can name the screenshot as well.
        renderer_ = RenderHost::Create(options, reason);
        if (!renderer_) {
            error = "cannot draw a screenshot of " + path + ": " + reason;
            return false;
        }
    }
    return renderer_->Screenshot(path, error);
}

}  // namespace eng
