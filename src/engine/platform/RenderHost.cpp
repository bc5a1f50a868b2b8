#include "engine/platform/RenderHost.h"

namespace eng {

std::unique_ptr<RenderHost> RenderHost::Create(const WindowOptions& options, std::string& error) {
    std::unique_ptr<RenderHost> host(new RenderHost());
    host->window_ = Window::Create(options, &error);
    if (!host->window_) return nullptr;
    host->renderer_ = std::make_unique<RenderSystem>(*host->window_);
    if (!host->renderer_->Initialize(&error)) return nullptr;
    host->interface_ = std::make_unique<UiRenderer>();
    host->interface_->Install(*host->renderer_);
    return host;
}

bool RenderHost::Screenshot(const std::string& path, std::string& error) {
    renderer_->RenderFrame();
    // While things move, a frame drawn in part keeps the shadow map fitted as it was; a frame with
    // nothing new fits it to the board as it is: the shot shows the board at rest.
    renderer_->RenderFrame();
    return renderer_->SaveScreenshot(path, &error);
}

}  // namespace eng
