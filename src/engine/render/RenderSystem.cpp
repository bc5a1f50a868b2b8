#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

namespace eng {

namespace {
RenderSystem* current = nullptr;

std::map<int, std::function<void()>>& FrameStartHooks() {
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}
int nextFrameStartHook = 1;
}  // namespace

int RenderSystem::AddFrameStartHook(std::function<void()> hook) {
    const int handle = nextFrameStartHook++;
    FrameStartHooks()[handle] = std::move(hook);
    return handle;
}

void RenderSystem::RemoveFrameStartHook(int handle) {
    FrameStartHooks().erase(handle);
}

RenderSystem::RenderSystem(Window& window)
    : window_(window), device_(window.Profile()), scene_(device_), interface_(device_) {
    previous_ = current;
    current = this;
}

RenderSystem::~RenderSystem() {
    current = previous_;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

bool RenderSystem::Initialize(std::string* error) {
    return scene_.Initialize(error) && interface_.Initialize(error);
}

int RenderSystem::Install(Engine& engine) {
    return engine.AddSystem(Engine::Phase::Render, [this] { RenderFrame(); });
}

PixelRect RenderSystem::Frame() const {
    return {0, 0, window_.DrawableWidth(), window_.DrawableHeight()};
}

void RenderSystem::RenderFrame() {
    const PixelRect frame = Frame();
    Screen::SetSize(frame.width, frame.height);
    // A copy, so a hook may remove itself.
    const auto hooks = FrameStartHooks();
    for (const auto& [handle, hook] : hooks) hook();
    device_.BeginFrame();
    device_.BindFramebuffer(0);

    Light* sun = Light::Sun();
    const DirectionalLight light = sun ? sun->Settings() : DirectionalLight{};
    const auto& cameras = Camera::All();
    // The picture left in the window is the frame before, unless a view that does not clear shows
    // through to what was under it.
    const bool keepFrame =
        viewCaching_ && window_.KeepsPixels() && cameras.size() == 1 && cameras.front()->clearColor;
    if (keepFrame) {
        RenderChanges(frame, light, *cameras.front());
    } else {
        if (frameKept_) {
            scene_.ForgetKeptPart();
            interface_.ForgetReplayed();
            frameKept_ = false;
        }
        RenderWhole(frame, light);
    }
    device_.SetScissor(nullptr);
    lastDrawCalls_ = device_.DrawCalls();
}

void RenderSystem::SubmitScene(const Camera& camera) {
    for (MeshRenderer* renderer : MeshRenderer::Active()) {
        if (!renderer->mesh) continue;
        const Object* owner = renderer->object();
        if (!(camera.cullingMask & (1u << (owner->layer() & 31)))) continue;
        scene_.Submit(*renderer->mesh, renderer->material, owner->transform().WorldMatrix());
    }
}

void RenderSystem::RenderWhole(const PixelRect& frame, const DirectionalLight& light) {
    // Black where no camera draws: the bars around a fitted viewport.
    device_.Clear(0, 0, 0, 1);
    // A kept view brings back its colour, not its depth, which another camera drawing after it would
    // need; with one camera a still scene is copied instead of drawn.
    const auto& cameras = Camera::All();
    const bool keepView = viewCaching_ && cameras.size() == 1;
    if (keepView != scene_.ViewCaching()) scene_.SetViewCaching(keepView);
    for (Camera* camera : cameras) {
        SubmitScene(*camera);
        scene_.Render(camera->View(), light, frame);
    }
    device_.SetViewport(frame);
    for (auto& [key, overlay] : overlays_) overlay(interface_, frame);
}

void RenderSystem::RenderChanges(const PixelRect& frame, const DirectionalLight& light,
                                 const Camera& camera) {
    if (scene_.ViewCaching()) scene_.SetViewCaching(false);
    const CameraView view = camera.View();
    SubmitScene(camera);
    interface_.StartRecording();
    device_.SetViewport(frame);
    for (auto& [key, overlay] : overlays_) overlay(interface_, frame);
    interface_.StopRecording();

    // What differs from the picture in the window: the scene's changes, the interface's, or all of
    // it when there is no picture of this size yet.
    RedrawArea area(frame.width, frame.height, 0);
    if (!frameKept_ || !(keptFrame_ == frame)) area.AddWhole();
    scene_.FindChanges(view, light, frame, area);
    interface_.FindChanges(area);
    if (area.Empty()) {
        scene_.DiscardSubmitted();
        interface_.KeepRecorded();
        ++keptFrames_;
        return;
    }
    const PixelRect part = area.Rect();
    ++partFrames_;
    lastPart_ = part;
    // Inside the part everything is drawn again in order: the bars, the view, the interface.
    device_.SetScissor(&part);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    device_.InvalidateState();
    scene_.DrawPart(view, light, frame, part);
    device_.SetViewport(frame);
    interface_.Replay(part);
    frameKept_ = true;
    keptFrame_ = frame;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
    device_.BindFramebuffer(0);
    return Screenshot::Save(device_, Frame(), path, error);
}

int RenderSystem::AddOverlay(int order, Overlay overlay) {
    const int handle = nextOverlay_++;
    overlays_[{order, handle}] = std::move(overlay);
    return handle;
}

void RenderSystem::RemoveOverlay(int handle) {
    std::erase_if(overlays_, [handle](const auto& entry) { return entry.first.second == handle; });
}

}  // namespace eng
