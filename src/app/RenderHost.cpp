/*
 * Builds the window, then the renderer on it, then the interface drawing installed into that
 * renderer, an order each step depends on, and draws a fresh frame for a screenshot.
 */
#include "app/RenderHost.h"

std::unique_ptr<RenderHost> RenderHost::Create(const eng::WindowOptions& options, std::string& error) {
    std::unique_ptr<RenderHost> host(new RenderHost());
    host->window_ = eng::Window::Create(options, &error);
    // Returning here also destroys the half-built host.
    if (!host->window_) return nullptr;
    host->renderer_ = std::make_unique<eng::RenderSystem>(*host->window_);
    if (!host->renderer_->Initialize(&error)) return nullptr;
    host->interface_ = std::make_unique<eng::UiRenderer>();
    host->interface_->Install(*host->renderer_);
    return host;
}

bool RenderHost::Screenshot(const std::string& path, std::string& error) {
    renderer_->RenderFrame();
    return renderer_->SaveScreenshot(path, &error);
}
