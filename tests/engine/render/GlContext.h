/*
 * Gives the render tests one hidden window and GL device to draw with, made on first use and kept
 * until the program ends. A test calls REQUIRE_GL before it touches either of them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/GlDevice.h"
#include "engine/render/Window.h"

// A hidden offscreen window with its OpenGL context, shared by the tests of one binary.
class GlContext {
  public:
    static GlContext& Get() {
        // Built once, so a failed creation is not tried again.
        static GlContext context;
        return context;
    }
    bool Available() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }
    eng::Window& Window() { return *window_; }
    eng::GlDevice& Device() { return *device_; }
    eng::PixelRect Frame() const { return {0, 0, window_->DrawableWidth(), window_->DrawableHeight()}; }

  private:
    GlContext() {
        eng::WindowOptions options;
        options.width = 180;
        options.height = 320;
        options.hidden = true;
        window_ = eng::Window::Create(options, &error_);
        // Without a window both pointers stay null, so Window() and Device() may be used only when
        // Available() is true.
        if (window_) device_ = std::make_unique<eng::GlDevice>(window_->Profile());
    }
    // Declared before the device, so it is destroyed after it.
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::GlDevice> device_;
    std::string error_;
};

// A macro because GTEST_SKIP has to return from the calling function itself.
#define REQUIRE_GL()                                                                               \
    do {                                                                                           \
        if (!GlContext::Get().Available())                                                         \
            GTEST_SKIP() << "No OpenGL context can be created here: " << GlContext::Get().Error(); \
    } while (0)
