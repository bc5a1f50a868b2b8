/*
 * Runs the whole game without a visible window and steps it frame by frame on request. Start must
 * succeed before anything else is called, since it creates both the app and the window that
 * Capture reads. RunScript and Until advance the same app, so each continues from the state the
 * previous call left behind.
 */
#include "GameSession.h"

#include <chrono>
#include <thread>

#include "LayoutRules.h"
#include "SizedWindowHost.h"
#include "app/ScriptDriver.h"
#include "engine/platform/PlatformServices.h"
#include "uikit/SafeAreaFit.h"

GameSession::GameSession(glm::ivec2 screen, int language)
    : screen_(screen), language_(language), languageName_(language == 1 ? "ko" : "ja") {}

GameSession::~GameSession() = default;

bool GameSession::Start(std::string& error) {
    LaunchOptions options;
    options.headless = true;
    options.seed = 11;
    options.language = language_;
    // The phone's notch and home bar, as its platform would report them.
    const ScreenBox safe = LayoutRules::DeviceFor(screen_).safeArea;
    // Set before the app is created, so its first frame already has them. A 720x1560 screen gives
    // insets of 64 at the top and 48 at the bottom.
    SafeAreaFit::SetInsets(safe.y, static_cast<float>(screen_.y) - safe.Bottom());
    eng::PlatformServices services = eng::PlatformServices::Desktop(true);
    auto window = std::make_shared<SizedWindowHost>(screen_);
    // A plain pointer that does not own the window; the shared pointer handed over with the
    // services keeps it alive.
    window_ = window.get();
    services.window = window;
    app_ = std::make_unique<App>(options, services);
    if (!app_->Start()) {
        error = app_->error();
        return false;
    }
    app_->StepFrame();
    return true;
}

bool GameSession::RunScript(const std::string& script, std::string& error) {
    std::unique_ptr<ScriptDriver> driver = ScriptDriver::FromText(*app_, script, error);
    if (!driver) return false;
    for (int guard = 0; guard < 100000; ++guard) {
        driver->BeforeFrame();
        if (app_->stopReason() == App::StopReason::ScriptError) {
            error = driver->output().empty() ? "the script stopped" : driver->output().back();
            // Clears the stop reason so that the session can go on after a failed script.
            app_->Stop(App::StopReason::Running);
            return false;
        }
        if (driver->finished()) {
            // The driver ends the run after its last command, but the tour goes on: one more frame lets
            // a last tap come up.
            Resume();
            app_->StepFrame();
            driver->BeforeFrame();
            // The extra BeforeFrame may signal the script's end again, so the stop reason is
            // cleared a second time.
            Resume();
            return true;
        }
        app_->StepFrame();
    }
    error = "the script never ended";
    return false;
}

// Clears only a stop caused by the script's end; any other reason stays in force.
void GameSession::Resume() {
    if (app_->stopReason() == App::StopReason::ScriptEnd) app_->Stop(App::StopReason::Running);
}

bool GameSession::Until(const std::function<bool()>& condition, int frames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0;; ++i) {
        if (condition()) return true;
        // Gives up only when both the frame count and the 30 seconds are used up. With 30 frames,
        // the first 30 run at full speed and later ones pause 1 ms each. A condition that already
        // holds costs no frame.
        if (i >= frames && std::chrono::steady_clock::now() > deadline) return false;
        app_->StepFrame();
        if (i >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) app_->StepFrame();
}

bool GameSession::Capture(std::vector<uint8_t>& rgba, std::string& error) {
    return window_->Capture(rgba, error);
}
