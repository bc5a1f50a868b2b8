/*
 * Opens an SDL window with an OpenGL context, trying desktop OpenGL 3.3 core first and OpenGL ES
 * 3.0 second. For each profile Create sets the attributes, makes a window and lets CreateContext
 * check the context it really got; the first that passes is kept, and the reasons for failures are
 * gathered for the error message. The context stays current on the calling thread, so OpenGL calls
 * can follow at once. The size methods ask SDL at each call.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {

void SetContextAttributes(GlProfile profile) {
    // Clears what the previous profile's attempt left. SDL reads these attributes when the window
    // and the context are created, so they have to be set before both.
    SDL_GL_ResetAttributes();
    if (profile == GlProfile::Core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

const char* ProfileName(GlProfile profile) {
    return profile == GlProfile::Core33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Window> {
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("Could not start SDL video: ") + SDL_GetError());
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->headless_ =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);

    std::string reasons;
    for (GlProfile profile : {GlProfile::Core33, GlProfile::Es30}) {
        SetContextAttributes(profile);
        Uint32 flags = SDL_WINDOW_OPENGL;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.hidden || window->headless_) flags |= SDL_WINDOW_HIDDEN;
        // Each attempt gets its own window, as the pixel format is chosen from the attributes when
        // the window is made.
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window->window_) {
            reasons += std::string(ProfileName(profile)) + ": window: " + SDL_GetError() + "; ";
            continue;
        }
        if (window->CreateContext(profile)) break;
        // The SDL error is copied before the window is destroyed, as later SDL calls may replace
        // it.
        reasons += std::string(ProfileName(profile)) + ": context: " + SDL_GetError() + "; ";
        SDL_DestroyWindow(window->window_);
        // Nulled so the destructor does not destroy the same window again.
        window->window_ = nullptr;
    }
    if (!window->context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("No OpenGL 3.3 core or OpenGL ES 3.0 context could be created (" + reasons + ")");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    Log::Info(std::string("Renderer: ") + ProfileName(window->profile_) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

bool Window::CreateContext(GlProfile profile) {
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) return false;
    // epoxy answers for the current context, so this has to come before the version checks.
    SDL_GL_MakeCurrent(window_, context);
    // A context that came back older than asked for cannot run our shaders.
    int major = epoxy_gl_version() / 10;
    bool es = !epoxy_is_desktop_gl();
    // epoxy gives the version as major * 10 + minor: desktop 3.2 is 32 and fails, while ES 3.1 is
    // 31, so major is 3 and it passes.
    bool good = profile == GlProfile::Core33 ? (!es && epoxy_gl_version() >= 33) : (es && major >= 3);
    if (!good) {
        SDL_GL_DeleteContext(context);
        SDL_SetError("got version %d (%s)", epoxy_gl_version(), es ? "ES" : "desktop");
        return false;
    }
    // Set only once the context is accepted; Create takes a null context_ to mean that both
    // profiles failed.
    context_ = context;
    profile_ = profile;
    return true;
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

int Window::DrawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::DrawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::Swap() {
    // With vsync on, this can wait for the display's refresh.
    SDL_GL_SwapWindow(window_);
}

}  // namespace eng
