// The browser build's entry: the page's query string is the command line, the browser's frame callback
// the loop.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/PlatformFactory.h"

namespace {

std::unique_ptr<App> app;
std::string summary;

// clang-format off
EM_JS(char*, bw_page_arguments, (), {
    const args = new URLSearchParams(window.location.search).get("args") || "";
    return stringToNewUTF8(args);
});
EM_JS(char*, bw_page_origin, (), { return stringToNewUTF8(window.location.origin); });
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
    // 0: at the browser's own frame rate, without blocking between frames.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
