#include "engine/platform/WebWindowHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/platform/RenderHost.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/WebWholeFonts.h"
#include "engine/ui/InputField.h"

namespace {

eng::WebWindowHost* openHost = nullptr;

// clang-format off
EM_JS(int, bw_canvas_css_width, (), { return Math.max(1, Math.round(Module.canvas.clientWidth || 390)); });
EM_JS(int, bw_canvas_css_height, (), { return Math.max(1, Math.round(Module.canvas.clientHeight || 844)); });
// pagehide has no callback of emscripten's own; the page's handler calls back into the game.
EM_JS(void, bw_watch_pagehide, (), {
    window.addEventListener("pagehide", () => { if (Module._bw_web_page_hidden) Module._bw_web_page_hidden(1); });
    window.addEventListener("pageshow", (event) => {
        if (event.persisted && Module._bw_web_page_hidden) Module._bw_web_page_hidden(0);
    });
});
// clang-format on

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (openHost) openHost->PageHidden(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bw_web_page_hidden(int hidden) {
    if (openHost) openHost->PageHidden(hidden != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void bw_web_back() {
    if (openHost) eng::Input::FeedBackKey();
}

namespace eng {

WebWindowHost::WebWindowHost() = default;

WebWindowHost::~WebWindowHost() {
    Close();
}

bool WebWindowHost::Open(Engine& engine, std::string& error) {
    WindowOptions options;
    // The canvas as the page lays it out, in CSS pixels; SDL scales it by the device's pixel ratio.
    options.width = bw_canvas_css_width();
    options.height = bw_canvas_css_height();
    host_ = RenderHost::Create(options, error);
    if (!host_) {
        error = "WebGL 2 is not available in this browser: " + error;
        return false;
    }
    events_ = std::make_unique<SdlEventPump>(host_->window().Handle());
    // Typed text may hold any character: the whole fonts come when a field is first edited.
    InputField::SetTextInputHook([](bool active) {
        if (active) {
            SDL_StartTextInput();
            WebWholeFonts::Fetch();
        } else {
            SDL_StopTextInput();
        }
    });
    engine_ = &engine;
    renderSystem_ = host_->renderer().Install(engine);
    openHost = this;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &VisibilityChanged);
    bw_watch_pagehide();
    return true;
}

void WebWindowHost::Close() {
    if (openHost == this) {
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
        openHost = nullptr;
    }
    if (engine_ && renderSystem_) engine_->RemoveSystem(renderSystem_);
    renderSystem_ = 0;
    engine_ = nullptr;
    events_.reset();
    host_.reset();
}

void WebWindowHost::PageHidden(bool hidden) {
    // visibilitychange and pagehide both come when a tab closes: the backup runs once.
    if (hidden == hidden_ || !engine_) return;
    hidden_ = hidden;
    engine_->NotifyApplicationPause(hidden);
    if (hidden) Prefs::Current().Flush();
}

bool WebWindowHost::PumpEvents() {
    // A page is never closed from inside: the browser just stops calling the loop.
    if (events_) events_->Pump();
    return true;
}

bool WebWindowHost::SaveScreenshot(const std::string& path, std::string& error) {
    if (!host_) {
        error = "no canvas is open";
        return false;
    }
    return host_->Screenshot(path, error);
}

glm::ivec2 WebWindowHost::ScreenSize() const {
    return events_ ? events_->DrawableSize() : glm::ivec2(390, 844);
}

}  // namespace eng
