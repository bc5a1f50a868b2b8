/*
 * Gives the game a screen of a chosen size with no visible window, and reads its frames back. The
 * canvas size is set on construction, while the renderer is made at the first screenshot or
 * capture, kept for later ones, and dropped by Close.
 */
#include "SizedPlatform.h"

#include <cstdlib>

#include "app/RenderHost.h"
#include "engine/ui/Canvas.h"

SizedPlatform::SizedPlatform(glm::ivec2 size) : size_(size) {
    eng::Canvas::SetScreenSize(glm::vec2(size));
}

SizedPlatform::~SizedPlatform() = default;

void SizedPlatform::Close() {
    renderer_.reset();
}

bool SizedPlatform::EnsureRenderer(std::string& error) {
    if (renderer_) return true;
    // Must be set before the host is created, since SDL picks its video driver when it starts
    // video. The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::WindowOptions options;
    options.hidden = true;
    options.resizable = false;
    options.highDpi = false;
    options.width = size_.x;
    options.height = size_.y;
    renderer_ = RenderHost::Create(options, error);
    return renderer_ != nullptr;
}

bool SizedPlatform::SaveScreenshot(const std::string& path, std::string& error) {
    return EnsureRenderer(error) && renderer_->Screenshot(path, error);
}

bool SizedPlatform::Capture(std::vector<uint8_t>& rgba, std::string& error) {
    if (!EnsureRenderer(error)) return false;
    eng::RenderSystem& render = renderer_->renderer();
    render.RenderFrame();
    render.Device().BindFramebuffer(0);
    rgba = render.Device().ReadPixels(render.Frame());
    if (rgba.size() != static_cast<size_t>(size_.x) * size_.y * 4) {
        error = "the frame read back has " + std::to_string(rgba.size() / 4) + " pixels, not " +
                std::to_string(size_.x * size_.y);
        return false;
    }
    return true;
}
