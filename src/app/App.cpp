#include "app/App.h"

#include "ads/AdManager.h"
#include "ads/AdPlaces.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/EmbeddedBackend.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/WebPrefs.h"
#endif
#include "app/GameScenes.h"
#include "app/PlatformFactory.h"
#include "app/ScriptDriver.h"
#include "app/StageSignIn.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLimiter.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/core/Pressable.h"
#include "engine/core/Random.h"
#include "engine/data/DataFolder.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#ifndef __EMSCRIPTEN__
#include "engine/data/SqlitePrefs.h"
#endif
#include "engine/physics/Physics.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/ui/EventSystem.h"
#include "screens/AppStartup.h"

namespace {

constexpr float kFixedStep = 1.f / 30.f;
// Longest the way out waits for its requests, and a scripted headless frame for the backend's answers.
constexpr auto kOutgoingWait = std::chrono::seconds(5);
constexpr auto kSettleWait = std::chrono::seconds(2);
constexpr auto kSignInWait = std::chrono::seconds(10);

// Polls the game's HTTP client until its transfers have ended or the time is up.
void FinishTransfers(std::chrono::steady_clock::duration limit) {
    eng::HttpClient& client = *eng::Services().http;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (client.Poll(); client.RunningCount() > 0 && std::chrono::steady_clock::now() < deadline;
         client.Poll()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace

App::App(LaunchOptions options, std::optional<eng::PlatformServices> services)
    : options_(std::move(options)) {
    services_ = (services ? std::move(*services) : MakeServices(options_)).Completed();
    window_ = services_.window;
}

App::~App() {
    script_.reset();
    if (window_) window_->Close();
    engine_.reset();
    backend_.reset();
    eng::EventSystem::Uninstall();
    eng::Prefs::Current().Flush();
    // The ad places' views hold ads of this app's ads SDK, so they go before the SDK does.
    AdPlaces::ResetViews();
    if (servicesInstalled_) eng::InstallServices(std::move(replacedServices_));
    std::error_code ignored;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

bool App::Start() {
    eng::Application::ResetQuit();
    if (!SetUpPrefs()) return false;
    InstallPlatformServices();
    if (!StartBackend()) return false;
    if (options_.stage) {
        std::string signInError;
        if (!StageSignIn::Run(kSignInWait, signInError))
            eng::Log::Warning("Sign-in before stage " + std::to_string(*options_.stage) + " failed (" +
                              signInError + "); the stage opens, but the backend will refuse its reports");
    }
    // Seeded after the sign-in, so a seeded run deals the same however the sign-in went.
    SetUpRandom();
    engine_ = std::make_unique<eng::Engine>(services_.clock.get());
    if (options_.scriptPath) {
        std::string scriptError;
        script_ = ScriptDriver::FromFile(*this, *options_.scriptPath, scriptError);
        if (!script_) {
            error_ = scriptError;
            startFailureCode_ = 2;
            return false;
        }
    }
    if (!window_->Open(*engine_, error_)) return false;
    if (eng::SdlEventPump* pump = window_->events())
        pump->SetPauseListener([this](bool paused) { SetBackground(paused); });
    SetUpEngineSystems();
    RegisterGameScenes(engine_->scenes());
    StartAds();
    AppStartup::Run(engine_->scenes());
    return ApplyGameOptions(options_, engine_->scenes(), error_);
}

void App::InstallPlatformServices() {
    // Without a screen time moves in fixed steps, on a clock that moves only when told; with one, the wall
    // clock.
    const bool manual = dynamic_cast<eng::ManualClock*>(services_.clock.get()) != nullptr;
    if (window_->fixedStep() && !manual) services_.clock = std::make_shared<eng::ManualClock>();
    if (!window_->fixedStep() && manual) services_.clock = std::make_shared<eng::SteadyClock>();
    manualClock_ = dynamic_cast<eng::ManualClock*>(services_.clock.get());
    replacedServices_ = eng::InstallServices(services_);
    servicesInstalled_ = true;
}

void App::SetUpEngineSystems() {
    eng::EventSystem::Install(*engine_);
    physicsSystem_ = eng::Physics::Install(*engine_);
}

void App::StartAds() {
    Orrin::Ad::AdManager::ResetState();
    Orrin::Ad::AdManager::StartUp();
    AdPlaces::ResetViews();
    AdPlaces::StartVideoService();
}

bool App::StartBackend() {
#ifdef __EMSCRIPTEN__
    // The page's own server is the backend.
    backend_ = std::make_unique<EmbeddedBackend>();
    return backend_->Start(options_.serverUrl.value_or(""), {}, error_);
#else
    std::filesystem::path database;
    if (options_.prefsPath) {
        database = std::filesystem::path(*options_.prefsPath).parent_path() / "server.db";
    } else if (options_.headless) {
        // Like its progress, a headless run's backend lives only as long as the run.
        scratch_ =
            std::filesystem::temp_directory_path() / ("boardwright-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(scratch_);
        database = scratch_ / "server.db";
    } else {
        database = eng::DataFolder() / "server.db";
    }
    backend_ = std::make_unique<EmbeddedBackend>();
    // The scratch folder goes at exit, so its database needs no flush to the disk.
    return backend_->Start(options_.serverUrl.value_or(""), database, error_, !scratch_.empty());
#endif
}

void App::SetUpRandom() {
    uint64_t seed = options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    eng::Random::Shared().Seed(seed);
}

bool App::SetUpPrefs() {
#ifdef __EMSCRIPTEN__
    // The page mounts its persistent folder before the game starts and says whether the browser's
    // storage opened.
    const char* persistent = std::getenv("BW_WEB_STORAGE");
    eng::Prefs::SetCurrent(eng::WebPrefs::Open("/persist/prefs.json", persistent && *persistent == '1'));
#else
    if (options_.prefsPath) {
        eng::Prefs::SetCurrent(eng::SqlitePrefs::OpenOrMemory(*options_.prefsPath));
    } else if (options_.headless) {
        // A headless run leaves the player's own progress alone unless told otherwise.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    } else {
        std::filesystem::path path = eng::DefaultPrefsPath();
        if (path.empty()) {
            eng::Log::Warning("No data folder can be made; progress is kept in memory for this run only");
            eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        } else {
            eng::Prefs::SetCurrent(eng::SqlitePrefs::OpenOrMemory(path));
        }
    }
#endif
    return true;
}

bool App::PumpEvents() {
    if (window_->PumpEvents()) return true;
    stopReason_ = StopReason::PlatformClosed;
    return false;
}

void App::SetBackground(bool background) {
    if (background == inBackground_ || !engine_) return;
    inBackground_ = background;
    eng::Log::Info(background ? "App: gone to the background" : "App: back from the background");
    engine_->NotifyApplicationPause(background);
}

void App::SendOutgoing() {
    // Requests made since the last frame start with the routines that carry them.
    engine_->routines().Step();
    FinishTransfers(kOutgoingWait);
}

void App::SettleTransfers() {
    FinishTransfers(kSettleWait);
}

void App::StepFrame() {
    if (!PumpEvents()) return;
    if (script_) {
        script_->BeforeFrame();
        // What the script posted is handled before this frame, as a player's input would be.
        if (stopReason_ == StopReason::Running && !PumpEvents()) return;
    }
    if (stopReason_ != StopReason::Running) return;
    float step = kFixedStep;
    if (window_->fixedStep()) manualClock_->Advance(kFixedStep);
    engine_->Step(step);
    window_->Present();
    ++framesRun_;
    if (options_.screenshotPath && framesRun_ == options_.screenshotFrame) {
        std::string shotError;
        if (!Screenshot(*options_.screenshotPath, shotError)) eng::Log::Error(shotError);
    }
}

bool App::ShouldStop() {
    if (stopReason_ != StopReason::Running) return true;
    if (eng::Application::quitRequested()) {
        stopReason_ = StopReason::Quit;
    } else if (options_.maxFrames > 0 && framesRun_ >= options_.maxFrames) {
        stopReason_ = StopReason::FrameLimit;
    } else if (options_.headless && framesRun_ >= LaunchOptions::kHeadlessFrameCap) {
        stopReason_ = StopReason::FrameLimit;
    }
    return stopReason_ != StopReason::Running;
}

int App::Run() {
    eng::FrameLimiter limiter;
    while (!ShouldStop()) {
        if (!window_->fixedStep()) limiter.Wait(eng::Application::targetFrameRate());
        if (script_ && window_->fixedStep()) SettleTransfers();
        StepFrame();
    }
    // Closing the window, a quit signal or the game's own quit: the app goes away, as into the
    // background (once: not again when it was there already), and what that sends gets out.
    if (stopReason_ == StopReason::Quit || stopReason_ == StopReason::PlatformClosed) {
        SetBackground(true);
        SendOutgoing();
    }
    if (options_.headless) std::printf("%s\n", Summary().c_str());
    return stopReason_ == StopReason::ScriptError ? 2 : 0;
}

bool App::Press(std::string_view objectPath, std::string& error) {
    eng::Object* target = eng::Object::FindObject(objectPath);
    if (!target) {
        error = "no active object at \"" + std::string(objectPath) + "\"";
        return false;
    }
    for (const auto& component : target->components()) {
        auto* pressable = dynamic_cast<eng::Pressable*>(component.get());
        if (!pressable || !component->isActiveAndEnabled()) continue;
        if (pressable->Press()) return true;
        error = "\"" + std::string(objectPath) + "\" does not take presses right now";
        return false;
    }
    error = "\"" + std::string(objectPath) + "\" has nothing to press";
    return false;
}

void App::TapDown(glm::vec2 screenPoint) {
    glm::ivec2 size = window_->ScreenSize();
    lastTap_ = {screenPoint.x, static_cast<float>(size.y) - screenPoint.y};
    eng::Input::FeedPointerDown(lastTap_);
}

void App::PointerMoveTo(glm::vec2 screenPoint) {
    glm::ivec2 size = window_->ScreenSize();
    lastTap_ = {screenPoint.x, static_cast<float>(size.y) - screenPoint.y};
    eng::Input::FeedPointerMove(lastTap_);
}

void App::TapUp() {
    eng::Input::FeedPointerUp(lastTap_);
}

void App::PressBack() {
    eng::Input::FeedBackKey();
}

bool App::Screenshot(const std::string& path, std::string& error) {
    return window_->SaveScreenshot(path, error);
}

const char* App::ReasonName(StopReason reason) {
    switch (reason) {
        case StopReason::Running:
            return "running";
        case StopReason::Quit:
            return "quit";
        case StopReason::FrameLimit:
            return "frame-limit";
        case StopReason::ScriptEnd:
            return "script-end";
        case StopReason::ScriptError:
            return "script-error";
        case StopReason::PlatformClosed:
            return "closed";
    }
    return "?";
}

std::string App::Summary() const {
    nlohmann::json summary;
    summary["scene"] = engine_ ? engine_->scenes().activeSceneName() : "";
    summary["frames"] = framesRun_;
    summary["stopped"] = ReasonName(stopReason_);
    if (!error_.empty()) summary["error"] = error_;
    for (const auto& [name, value] : eng::NamedValues::Summary()) {
        // Numbers and flags keep their JSON type; everything else is text.
        nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
        summary[name] = (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean()))
                            ? parsed
                            : nlohmann::json(value);
    }
    return summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
