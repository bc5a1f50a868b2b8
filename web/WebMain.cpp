// The browser build's entry: the page's query string is the command line, the browser's frame callback
// the loop.

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/PlatformFactory.h"
#include "app/ScriptValues.h"
#include "engine/core/Engine.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/WindowHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

std::unique_ptr<App> app;
std::unique_ptr<ScriptValues> scriptValues;
std::string summary;

// clang-format off
EM_JS(char*, bw_page_arguments, (), {
    const args = new URLSearchParams(window.location.search).get("args") || "";
    return stringToNewUTF8(args);
});
EM_JS(char*, bw_page_origin, (), { return stringToNewUTF8(window.location.origin); });
EM_JS(double, bw_canvas_client_width, (), { return Module.canvas.clientWidth; });
EM_JS(double, bw_canvas_client_height, (), { return Module.canvas.clientHeight; });
EM_JS(int, bw_page_storage_open, (), { return Module.bwStorageOpen ? 1 : 0; });
EM_JS(void, bw_page_failed, (const char* message), {
    if (Module.bwFailed) Module.bwFailed(UTF8ToString(message));
});
// clang-format on

std::string TakeText(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

glm::vec2 ScreenSize() {
    return glm::vec2(eng::Services().window->ScreenSize());
}

void Frame() {
    app->StepFrame();
    if (app->stopReason() == App::StopReason::ScriptError) {
        bw_page_failed(app->error().c_str());
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// The run's published values as the headless summary gives them, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bw_web_summary() {
    summary = app ? app->Summary() : "{}";
    return summary.c_str();
}

// Where an interface element's middle lies on the page, as {"x":..,"y":..} in CSS pixels from the canvas's
// top left, or null when nothing is shown at the path: for tests that tap it as a finger would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bw_web_locate(const char* path) {
    static std::string answer;
    answer = "null";
    eng::Object* element = app ? eng::Object::FindObject(path) : nullptr;
    auto* rect =
        element && element->activeInHierarchy() ? element->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) return answer.c_str();
    auto corners = rect->WorldCorners();
    glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // Corners are in the units of the element's canvas, the path's first object.
    const std::string_view whole(path);
    eng::Object* root = eng::Object::FindObject(whole.substr(0, whole.find('/')));
    if (auto* canvas = root ? root->GetComponent<eng::Canvas>() : nullptr) {
        eng::CanvasScaling fitted = canvas->scaling;
        fitted.SetScreenSize(ScreenSize());
        centre = fitted.CanvasToScreen(centre);
    }
    const glm::vec2 screen = ScreenSize();
    const double cssWidth = bw_canvas_client_width(), cssHeight = bw_canvas_client_height();
    answer = "{\"x\":" + std::to_string(centre.x * cssWidth / screen.x) +
             ",\"y\":" + std::to_string((screen.y - centre.y) * cssHeight / screen.y) + "}";
    return answer.c_str();
}

// A published value by name (the developer mode's, as scripts read them), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bw_web_value(const char* name) {
    static std::string answer;
    std::optional<std::string> value = app && name ? eng::NamedValues::Get(name) : std::nullopt;
    answer = value ? "\"" + *value + "\"" : "null";
    return answer.c_str();
}

// The local rotation of the object at a path as Euler angles in degrees, {"x":..,"y":..,"z":..}, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bw_web_angles(const char* path) {
    static std::string answer;
    answer = "null";
    eng::Object* object = app && path ? eng::Object::FindObject(path) : nullptr;
    if (!object) return answer.c_str();
    const glm::vec3 angles = object->transform().localEulerAngles();
    answer = "{\"x\":" + std::to_string(angles.x) + ",\"y\":" + std::to_string(angles.y) +
             ",\"z\":" + std::to_string(angles.z) + "}";
    return answer.c_str();
}

// The text shown at a path (its own text or its first child's), as JSON, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bw_web_text(const char* path) {
    static std::string answer;
    answer = "null";
    eng::Object* object = app && path ? eng::Object::FindObject(path) : nullptr;
    auto* text = object ? object->GetComponent<eng::Text>() : nullptr;
    if (object && !text) text = object->GetComponentInChildren<eng::Text>();
    if (text)
        answer = nlohmann::json(text->text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

int main() {
    // The page preloads the resources there and mounts IndexedDB at /persist before main runs.
    setenv("BW_RESOURCES", "/Resources", 1);
    setenv("BW_WEB_STORAGE", bw_page_storage_open() ? "1" : "0", 1);
    std::vector<std::string> words{"boardwright"};
    std::istringstream split(TakeText(bw_page_arguments()));
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    CommandLine::Result parsed = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    if (!parsed.ok()) {
        bw_page_failed(parsed.error.c_str());
        return 2;
    }
    LaunchOptions options = parsed.options;
    options.headless = false;
    if (!options.serverUrl) options.serverUrl = TakeText(bw_page_origin());
    app = std::make_unique<App>(options, MakeServices(options));
    if (!app->Start()) {
        bw_page_failed(app->error().c_str());
        return 1;
    }
    // The developer mode publishes what scripts read (where a free pair lies, the stored progress).
    if (options.debug) scriptValues = std::make_unique<ScriptValues>(app->engine().scenes());
    // 0: at the browser's own frame rate, without blocking between frames.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
