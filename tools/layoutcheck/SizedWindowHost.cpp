/*
 * Hosts the game at a fixed size with an event pump that has no window, and draws only on request.
 * Open makes the pump; the renderer waits until a screenshot or capture needs it, and Close drops
 * both.
 */
#include "SizedWindowHost.h"

#include <cstdlib>

#include "engine/platform/RenderHost.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/ui/Canvas.h"

SizedWindowHost::SizedWindowHost(glm::ivec2 size) : size_(size) {
    eng::Canvas::SetScreenSize(glm::vec2(size));
}

// Defined here because the header only declares the two held types, and unique_ptr needs them
// complete to delete them.
SizedWindowHost::~SizedWindowHost() = default;

bool SizedWindowHost::Open(eng::Engine&, std::string& error) {
    events_ = eng::SdlEventPump::Windowless(size_, error);
    return events_ != nullptr;
}

void SizedWindowHost::Close() {
    renderer_.reset();
    events_.reset();
}

bool SizedWindowHost::PumpEvents() {
    // With no pump, before Open or after Close, the answer is still true.
    return events_ ? events_->Pump() : true;
}

bool SizedWindowHost::EnsureRenderer(std::string& error) {
    if (renderer_) return true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::WindowOptions options;
    options.hidden = true;
    options.resizable = false;
    options.highDpi = false;
    options.width = size_.x;
    options.height = size_.y;
    renderer_ = eng::RenderHost::Create(options, error);
    return renderer_ != nullptr;
}

bool SizedWindowHost::SaveScreenshot(const std::string& path, std::string& error) {
    return EnsureRenderer(error) && renderer_->Screenshot(path, error);
}

bool SizedWindowHost::Capture(std::vector<uint8_t>& rgba, std::string& error) {
    if (!EnsureRenderer(error)) return false;
    eng::RenderSystem& render = renderer_->renderer();
    render.RenderFrame();
    render.Device().BindFramebuffer(0);
    rgba = render.Device().ReadPixels(render.Frame());
    // Four bytes a pixel: 720x1280 must give 3686400. The cast comes first so that the product is
    // worked out in size_t.
    if (rgba.size() != static_cast<size_t>(size_.x) * size_.y * 4) {
        error = "the frame read back has " + std::to_string(rgba.size() / 4) + " pixels, not " +
                std::to_string(size_.x * size_.y);
        return false;
    }
    return true;
}
