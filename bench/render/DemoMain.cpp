// Renders the demo scene and saves a screenshot:
//   SDL_VIDEODRIVER=offscreen boardwright-render-demo --screenshot demo.png [--size 720x1280] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/AspectFit.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

// Defaults hold for each flag left out; resources starts empty and main fills it before parsing.
struct Options {
    std::string screenshot = "demo.png";
    int width = 720;
    int height = 1280;
    int frames = 3;
    std::string resources;
};

// Reads the arguments as flag and value pairs, hence the step of two. Returns false on an unknown
// flag, a flag without a value or a size that is not two numbers; options may then be partly
// changed, so the caller must not go on with it. A repeated flag keeps its last value.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (flag == "--frames") {
            // atoi gives 0 for text that is not a number, which the final range check turns into a
            // usage error.
            options.frames = std::atoi(value);
        } else if (flag == "--resources") {
            options.resources = value;
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0 && options.frames > 0;
}

}  // namespace

// Exit status is 2 for bad arguments, 1 when setup or the screenshot fails, and 0 once the image
// is saved.
int main(int argc, char** argv) {
    Options options;
    // Set before Parse so that --resources can replace the build's directory.
    options.resources = std::string(BW_RESOURCE_DIR);
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: boardwright-render-demo [--screenshot PATH] [--size WxH] [--frames N] "
                     "[--resources DIR]\n");
        return 2;
    }
    eng::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::string error;
    auto window = eng::Window::Create(windowOptions, &error);
    if (!window) return 1;
    eng::Engine engine;
    eng::RenderSystem render(*window);
    if (!render.Initialize(&error)) {
        eng::Log::Error(error);
        return 1;
    }
    auto scene = DemoScene::Build(options.resources, &error);
    if (!scene) {
        eng::Log::Error(error);
        return 1;
    }
    // The callback holds scene by reference, so it must not run after scene is gone.
    render.AddOverlay(0, [&](eng::Renderer2D& ui, const eng::PixelRect& screen) {
        scene->DrawInterface(ui, screen, false);
    });
    render.Install(engine);
    eng::Physics::Install(engine);
    // The viewport is set before each Step, from the drawable size rather than the requested one,
    // because the two can differ on high-density displays.
    for (int frame = 0; frame < options.frames; ++frame) {
        eng::Camera::main()->rect =
            eng::FitAspect(9, 16, float(window->DrawableWidth()), float(window->DrawableHeight()));
        engine.Step(1.0f / 30);
        // The last frame is not swapped, so it is still the current drawing when SaveScreenshot
        // runs. With 3 frames, only the first two are swapped.
        if (frame + 1 < options.frames) window->Swap();
    }
    // The tile a tap at the screen's centre would pick.
    auto hit = eng::Physics::Raycast(eng::Camera::main()->ScreenPointToRay(
        {window->DrawableWidth() / 2.0f, window->DrawableHeight() / 2.0f}));
    // DemoScene gives colliders to the tiles but not to the table, so a ray that passes the tiles
    // reports (none).
    eng::Log::Info("タッチ: " + (hit ? hit->object->name() : std::string("(none)")));
    if (!render.SaveScreenshot(options.screenshot, &error)) {
        eng::Log::Error(error);
        return 1;
    }
    eng::Log::Info("Screenshot " + options.screenshot + ", " + std::to_string(render.LastFrameDrawCalls()) +
                   " draw calls");
    return 0;
}
