#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "app/LaunchOptions.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/WindowHost.h"

class EmbeddedBackend;
class ScriptDriver;

// The game process: installs the platform's services, sets up the engine from the launch options, loads
// the first scenes and runs the frame loop in a window or headless. Scenario tests drive it in-process,
// with services of their own.
class App {
  public:
    enum class StopReason { Running, Quit, FrameLimit, ScriptEnd, ScriptError, PlatformClosed };

    // Without services the app makes the ones these options call for (MakeServices).
    explicit App(LaunchOptions options, std::optional<eng::PlatformServices> services = std::nullopt);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Prepares everything for the first frame; false (with error()) when the game cannot start.
    bool Start();
    // Runs one frame.
    void StepFrame();
    // Runs frames until the game stops; returns the process exit code.
    int Run();

    // What scripts and tests do, as a player would.
    bool Press(std::string_view objectPath, std::string& error);
    // A tap at a point in screen pixels, origin at the top left (as in a screenshot): down now, up after
    // the next frame.
    void TapDown(glm::vec2 screenPoint);
    void TapUp();
    void PressBack();
    bool Screenshot(const std::string& path, std::string& error);

    eng::Engine& engine() { return *engine_; }
    const LaunchOptions& options() const { return options_; }
    int framesRun() const { return framesRun_; }
    StopReason stopReason() const { return stopReason_; }
    void Stop(StopReason reason) { stopReason_ = reason; }
    const std::string& error() const { return error_; }
    EmbeddedBackend& backend() { return *backend_; }
    // The one-line JSON summary of a headless run.
    std::string Summary() const;

  private:
    void SetUpRandom();
    bool SetUpPrefs();
    void InstallPlatformServices();
    void SetUpEngineSystems();
    void StartAds();
    bool StartBackend();
    bool ShouldStop();
    static const char* ReasonName(StopReason reason);

    LaunchOptions options_;
    eng::PlatformServices services_;
    std::shared_ptr<eng::WindowHost> window_;
    eng::PlatformServices replacedServices_;
    bool servicesInstalled_ = false;
    eng::ManualClock* manualClock_ = nullptr;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<ScriptDriver> script_;
    std::unique_ptr<EmbeddedBackend> backend_;
    std::filesystem::path scratch_;
    int physicsSystem_ = 0;
    glm::vec2 lastTap_{0.f};
    int framesRun_ = 0;
    StopReason stopReason_ = StopReason::Running;
    std::string error_;
};
