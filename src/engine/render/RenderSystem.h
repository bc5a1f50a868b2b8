#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/GlDevice.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace eng {

class Camera;
class Engine;

// Draws each frame of the running game into the window: the bars, every camera's view of the
// active mesh renderers (lit by the scene's light), then the interface overlays.
class RenderSystem {
  public:
    // Draws interface over the 3D views; it calls Begin/End on the renderer itself.
    using Overlay = std::function<void(Renderer2D& renderer, const PixelRect& screen)>;

    explicit RenderSystem(Window& window);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Compiles the shaders; false with the reason when they do not build.
    bool Initialize(std::string* error = nullptr);
    // Draws a frame in the engine's Render phase. Returns the system handle.
    int Install(Engine& engine);

    void RenderFrame();
    // Reads the frame just drawn (before it is presented) into a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    // Overlays draw in rising order; returns a handle for RemoveOverlay.
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int handle);

    GlDevice& Device() { return device_; }
    Renderer2D& Interface() { return interface_; }
    SceneRenderer& Scene() { return scene_; }
    Window& GetWindow() { return window_; }
    PixelRect Frame() const;
    int LastFrameDrawCalls() const { return lastDrawCalls_; }
    // On by default: with a single camera, a frame in which nothing in the 3D scene changed copies
    // the previous frame's view instead of drawing it (the interface is drawn every frame). In a
    // window that keeps its pixels between frames, only the part of the frame where the scene or
    // the interface changed is drawn again, and a frame without change draws nothing.
    void SetViewCaching(bool enabled) { viewCaching_ = enabled; }
    // Frames since this system was made that kept the whole picture, and that drew part of it.
    long KeptFrameCount() const { return keptFrames_; }
    long PartFrameCount() const { return partFrames_; }
    // The part of the window the last frame that drew a part drew.
    const PixelRect& LastPart() const { return lastPart_; }
    // Forgets the picture kept in the window, for code that drew over it outside a frame.
    void ForgetKeptFrame() { frameKept_ = false; }

    // The render system drawing the game, if any.
    static RenderSystem* Current();

    // Hooks run at the start of every frame drawn, with the context current: where meshes and
    // textures of objects made before any context existed (a headless run's first screenshot) get
    // uploaded. Returns a handle for RemoveFrameStartHook.
    static int AddFrameStartHook(std::function<void()> hook);
    static void RemoveFrameStartHook(int handle);

  private:
    void SubmitScene(const Camera& camera);
    void RenderWhole(const PixelRect& frame, const DirectionalLight& light);
    void RenderChanges(const PixelRect& frame, const DirectionalLight& light, const Camera& camera);

    Window& window_;
    GlDevice device_;
    SceneRenderer scene_;
    Renderer2D interface_;
    std::map<std::pair<int, int>, Overlay> overlays_;
    int nextOverlay_ = 1;
    int lastDrawCalls_ = 0;
    bool viewCaching_ = true;
    bool frameKept_ = false;
    PixelRect keptFrame_;
    PixelRect lastPart_;
    long keptFrames_ = 0;
    long partFrames_ = 0;
    RenderSystem* previous_ = nullptr;
};

}  // namespace eng
