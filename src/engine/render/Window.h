#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

// What kind of OpenGL context a window carries; shaders are compiled with the matching header.
enum class GlProfile { Core33, Es30 };

struct WindowOptions {
    std::string title = "Boardwright";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    bool highDpi = true;
    // Hidden windows still own a context; used by headless runs.
    bool hidden = false;
    bool vsync = false;
};

// The SDL window and its OpenGL context. Under SDL_VIDEODRIVER=offscreen this is an EGL pbuffer
// rendered by Mesa's software rasteriser, so tests and screenshots need no display.
class Window {
  public:
    // Returns null and fills `error` when no suitable context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in screen coordinates (what the window manager reports).
    int Width() const;
    int Height() const;
    // Size of the drawable in pixels; larger than Width/Height on high-DPI screens.
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetSize(int width, int height);

    GlProfile Profile() const { return profile_; }
    bool IsHeadless() const { return headless_; }
    // True when what was drawn stays in the window's framebuffer from one frame to the next until
    // drawn over: the offscreen driver's pbuffer has no second buffer to swap with.
    bool KeepsPixels() const { return headless_; }
    SDL_Window* Handle() const { return window_; }
    void Swap();

  private:
    Window() = default;
    bool CreateContext(GlProfile profile);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlProfile profile_ = GlProfile::Core33;
    bool headless_ = false;
};

}  // namespace eng
