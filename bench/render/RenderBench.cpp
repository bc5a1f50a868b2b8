// Frame cost of the game screen on the software renderer at 720 x 1280: 136 tiles with shadows and a
// full interface, against a frame that only clears (the reference in the same run).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/render/AspectFit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

namespace {

// One offscreen window, engine, render system and demo scene for every benchmark.
struct Stage {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::RenderSystem> render;
    std::unique_ptr<DemoScene> scene;
    std::string error;

    static Stage& Get() {
        static Stage stage;
        return stage;
    }

  private:
    Stage() {
        eng::WindowOptions options;
        options.width = 720;
        options.height = 1280;
        options.hidden = true;
        window = eng::Window::Create(options, &error);
        if (!window) return;
        engine = std::make_unique<eng::Engine>();
        render = std::make_unique<eng::RenderSystem>(*window);
        if (!render->Initialize(&error)) return;
        scene = DemoScene::Build(BW_RESOURCE_DIR, &error);
        if (!scene) return;
        eng::Camera::main()->rect = eng::FitAspect(9, 16, 720, 1280);
    }
};

void RunFrames(benchmark::State& state, bool full, bool shadows, bool interface) {
    Stage& stage = Stage::Get();
    if (!stage.scene) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    eng::Light::Sun()->shadows = shadows;
    const int overlay =
        interface ? stage.render->AddOverlay(0,
                                             [&](eng::Renderer2D& ui, const eng::PixelRect& s) {
                                                 stage.scene->DrawInterface(ui, s, full);
                                             })
                  : 0;
    for (auto _ : state) {
        stage.render->RenderFrame();
        // Wait for the rasteriser, so the time is the whole frame's.
        glFinish();
    }
    state.counters["draw_calls"] = stage.render->LastFrameDrawCalls();
    state.counters["tiles"] = static_cast<double>(stage.scene->Tiles().size());
    if (overlay) stage.render->RemoveOverlay(overlay);
    eng::Light::Sun()->shadows = true;
}

// Reference: a frame that clears and draws nothing.
void BM_ClearOnlyFrame(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.window) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    for (auto _ : state) {
        stage.render->Device().BindFramebuffer(0);
        stage.render->Device().Clear(0, 0, 0, 1);
        glFinish();
    }
}

void BM_BoardAndFullInterface(benchmark::State& state) {
    RunFrames(state, true, true, true);
}
void BM_BoardAndGameInterface(benchmark::State& state) {
    RunFrames(state, false, true, true);
}
void BM_BoardWithoutShadows(benchmark::State& state) {
    RunFrames(state, false, false, false);
}
void BM_BoardOnly(benchmark::State& state) {
    RunFrames(state, false, true, false);
}

}  // namespace

BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardAndFullInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardAndGameInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardWithoutShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
namespace {
void BM_InterfaceOnly(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.scene) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    for (auto _ : state) {
        stage.render->Device().BindFramebuffer(0);
        stage.render->Device().Clear(0, 0, 0, 1);
        stage.scene->DrawInterface(stage.render->Interface(), stage.render->Frame(), state.range(0) != 0);
        glFinish();
    }
}
}  // namespace
BENCHMARK(BM_InterfaceOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
