// Frame cost of the game screen on the software renderer at 720 x 1280: 136 tiles with shadows and a
// full interface, against a frame that only clears (the reference in the same run, reported by each
// case as `vs_clear`). The offscreen window keeps its pixels between frames. Three states of the board:
//   (plain)  still: nothing changed, so nothing is drawn;
//   Redrawn  with caching off, the view and the interface are drawn whole every frame;
//   Moving   a tile moves every frame: the part of the frame around it and its shadow, and the
//            shadow map's texels under it, are drawn again.
// Run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true on a busy
// machine; the "min" row is the figure least disturbed by other work.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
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

// Milliseconds of a frame that only clears, measured once: the reference the other cases are
// reported against (as `vs_clear`), so figures from a busy machine can still be compared.
double ClearOnlyMilliseconds(Stage& stage) {
    static const double reference = [&] {
        using Clock = std::chrono::steady_clock;
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            for (int i = 0; i < 10; ++i) {
                stage.render->Device().BindFramebuffer(0);
                stage.render->Device().Clear(0, 0, 0, 1);
                glFinish();
            }
            best =
                std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 10);
        }
        return best;
    }();
    return reference;
}

// Times the benchmark loop by the wall clock, for the ratio against the clear-only frame.
class FrameTimer {
  public:
    FrameTimer() : start_(std::chrono::steady_clock::now()) {}
    void Report(benchmark::State& state, Stage& stage) const {
        if (state.iterations() == 0) return;
        const double total =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        state.counters["vs_clear"] =
            total / static_cast<double>(state.iterations()) / ClearOnlyMilliseconds(stage);
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

struct FrameCase {
    bool full = false;  // the busy interface instead of the game bars only
    bool shadows = true;
    bool interface = true;
    bool keepView = true;  // what did not change is kept from the previous frame
    bool moving = false;   // a tile moves every frame
};

void RunFrames(benchmark::State& state, const FrameCase& frame) {
    Stage& stage = Stage::Get();
    if (!stage.scene) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClearOnlyMilliseconds(stage);
    eng::Light::Sun()->shadows = frame.shadows;
    stage.render->SetViewCaching(frame.keepView);
    const int overlay =
        frame.interface ? stage.render->AddOverlay(0,
                                                   [&](eng::Renderer2D& ui, const eng::PixelRect& s) {
                                                       stage.scene->DrawInterface(ui, s, frame.full);
                                                   })
                        : 0;
    eng::Transform& nudged = stage.scene->Tiles().front()->transform();
    const glm::vec3 rest = nudged.localPosition();
    long frameNumber = 0;
    const FrameTimer timer;
    for (auto _ : state) {
        if (frame.moving) nudged.SetLocalPosition(rest + glm::vec3(0, 0, (++frameNumber % 2) * 0.001f));
        stage.render->RenderFrame();
        // Wait for the rasteriser, so the time is the whole frame's.
        glFinish();
    }
    state.counters["draw_calls"] = stage.render->LastFrameDrawCalls();
    state.counters["tiles"] = static_cast<double>(stage.scene->Tiles().size());
    timer.Report(state, stage);
    nudged.SetLocalPosition(rest);
    if (overlay) stage.render->RemoveOverlay(overlay);
    eng::Light::Sun()->shadows = true;
    stage.render->SetViewCaching(true);
}

// Frame times in milliseconds by the wall clock, with the best of the repetitions reported as
// "min" (the figure least disturbed by other work on the machine).
void FrameSettings(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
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
    RunFrames(state, {.full = true});
}
void BM_BoardAndFullInterfaceRedrawn(benchmark::State& state) {
    RunFrames(state, {.full = true, .keepView = false});
}
void BM_BoardAndFullInterfaceMoving(benchmark::State& state) {
    RunFrames(state, {.full = true, .moving = true});
}
void BM_BoardAndGameInterface(benchmark::State& state) {
    RunFrames(state, {});
}
void BM_BoardWithoutShadows(benchmark::State& state) {
    RunFrames(state, {.shadows = false, .interface = false});
}
void BM_BoardOnly(benchmark::State& state) {
    RunFrames(state, {.interface = false});
}
void BM_BoardOnlyRedrawn(benchmark::State& state) {
    RunFrames(state, {.interface = false, .keepView = false});
}
void BM_BoardOnlyMoving(benchmark::State& state) {
    RunFrames(state, {.interface = false, .moving = true});
}

}  // namespace

BENCHMARK(BM_ClearOnlyFrame)->Apply(FrameSettings);
BENCHMARK(BM_BoardAndFullInterface)->Apply(FrameSettings);
BENCHMARK(BM_BoardAndFullInterfaceRedrawn)->Apply(FrameSettings);
BENCHMARK(BM_BoardAndFullInterfaceMoving)->Apply(FrameSettings);
BENCHMARK(BM_BoardAndGameInterface)->Apply(FrameSettings);
BENCHMARK(BM_BoardOnly)->Apply(FrameSettings);
BENCHMARK(BM_BoardOnlyRedrawn)->Apply(FrameSettings);
BENCHMARK(BM_BoardOnlyMoving)->Apply(FrameSettings);
BENCHMARK(BM_BoardWithoutShadows)->Apply(FrameSettings);
namespace {
// Arguments: the busy interface (1) or the game bars (0); the shared atlas on (1) or off (0).
void BM_InterfaceOnly(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.scene) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClearOnlyMilliseconds(stage);
    stage.render->Interface().SetAtlasEnabled(state.range(1) != 0);
    const FrameTimer timer;
    for (auto _ : state) {
        stage.render->Device().BeginFrame();
        stage.render->Device().BindFramebuffer(0);
        stage.render->Device().Clear(0, 0, 0, 1);
        stage.scene->DrawInterface(stage.render->Interface(), stage.render->Frame(), state.range(0) != 0);
        glFinish();
    }
    timer.Report(state, stage);
    state.counters["draw_calls"] = stage.render->Device().DrawCalls();
    stage.render->Interface().SetAtlasEnabled(true);
}
}  // namespace
BENCHMARK(BM_InterfaceOnly)->Args({0, 1})->Args({1, 1})->Args({1, 0})->Apply(FrameSettings);
