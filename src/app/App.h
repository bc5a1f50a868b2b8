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
namespace eng {
class SdlEventPump;
}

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
    // The process exit code for a failed Start: 2 when the script was unreadable or did not parse.
    int startFailureCode() const { return startFailureCode_; }
    // Runs one frame.
    void StepFrame();
    // Runs frames until the game stops; returns the process exit code.
    int Run();

    // Presses the control at the path straight away, without a tap and without hit-testing it (for
    // in-process tests; scripts press through a hit-tested tap).
    bool Press(std::string_view objectPath, std::string& error);
    // The pointer in screen pixels, origin at the top left (as in a screenshot): a tap is down now, up
    // after the next frame; a drag moves in between. The release is where the pointer last was.
    void TapDown(glm::vec2 screenPoint);
    void PointerMoveTo(glm::vec2 screenPoint);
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
    // Where the window system's events arrive and scripts post theirs; null when the platform has none.
    eng::SdlEventPump* events() { return window_->events(); }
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
    // Pumps the platform's events; false (and the run stops) once the window was closed.
    bool PumpEvents();
    // The app goes to the background (or comes back): the components hear of it once per change.
    void SetBackground(bool background);
    // Lets the requests made on the way out reach the backend before the process ends.
    void SendOutgoing();
    // A scripted headless run waits for the backend's answers before each frame, so a loaded machine
    // does not run a script's waits out while the backend is still answering. (An answer can still
    // land a frame early when it comes back within the frame that asked.)
    void SettleTransfers();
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
    int startFailureCode_ = 1;
    bool inBackground_ = false;
    StopReason stopReason_ = StopReason::Running;
    std::string error_;
};
