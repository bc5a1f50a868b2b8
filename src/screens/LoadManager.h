#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The load scene's start-up sequence: registers the player on first start (logs in later), backs up the
// progress with the server's copy allowed to replace it, and then opens the title. A failed step opens
// the error panel; its retry runs the step again, as often as it takes.
class LoadManager : public eng::Component {
  public:
    enum class Status { Connect = 0, Success = 1, Failed = 2 };

    static constexpr const char* NextSceneName = "Title";

    // The load scene's manager, or null in another scene.
    static LoadManager* Instance();

    // The state of the server step running now.
    Status status = Status::Connect;

    void Start() override;
    // A step failed: shows the error panel, whose retry sets the status back to Connect.
    void OpenFailed();

  private:
    eng::Routine Sequence();
    // Runs a server step until it succeeds: issue it, wait for its outcome, after a failure wait for the
    // retry and issue it again.
    eng::Routine RepeatUntilSuccess(std::function<void()> issue);
    void LoginStep();
    void SaveStep();
    // What the step's request calls when it ends; does nothing once this scene is gone.
    std::function<void()> Report(Status outcome);

    // The running step's request has ended, one way or the other.
    bool answered_ = false;
};
