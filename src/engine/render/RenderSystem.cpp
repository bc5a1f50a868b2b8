#include "engine/render/RenderSystem.h"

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
    // Black where no camera draws: the bars around a fitted viewport.
    device_.Clear(0, 0, 0, 1);

    Light* sun = Light::Sun();
    DirectionalLight light = sun ? sun->Settings() : DirectionalLight{};
    // A kept view brings back its colour, not its depth, which another camera drawing after it would
    // need; with one camera a still scene is copied instead of drawn.
    const auto& cameras = Camera::All();
    const bool keepView = viewCaching_ && cameras.size() == 1;
    if (keepView != scene_.ViewCaching()) scene_.SetViewCaching(keepView);
    for (Camera* camera : cameras) {
        for (MeshRenderer* renderer : MeshRenderer::Active()) {
            if (!renderer->mesh) continue;
            const Object* owner = renderer->object();
            if (!(camera->cullingMask & (1u << (owner->layer() & 31)))) continue;
            scene_.Submit(*renderer->mesh, renderer->material, owner->transform().WorldMatrix());
        }
        scene_.Render(camera->View(), light, frame);
    }
    device_.SetViewport(frame);
    for (auto& [key, overlay] : overlays_) overlay(interface_, frame);
    device_.SetScissor(nullptr);
    lastDrawCalls_ = device_.DrawCalls();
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
