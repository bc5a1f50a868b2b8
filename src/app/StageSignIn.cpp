/*
 * Signs the player in and then backs up the save, driving a private engine in a loop until both
 * requests have answered. SignIn and BackUp only start a request; their callbacks write into a
 * shared Progress, which Run reads on each pass to start the backup, stop on a failure or finish.
 */
#include "app/StageSignIn.h"

#include <memory>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "online/User.h"
#include "save/SaveManager.h"
#include "screens/MainManager.h"

namespace {

constexpr float kStep = 1.f / 30.f;

// How far the steps have come; shared with the requests' callbacks.
struct Progress {
    bool loggedIn = false;
    bool saved = false;
    std::string failed;
};

void SignIn(const std::shared_ptr<Progress>& progress) {
    auto success = [progress](const Orrin::UserJson& reply) {
        MainManager::SuccessLoginUser(reply.user);
        progress->loggedIn = true;
    };
    auto failure = [progress] { progress->failed = "the backend refused the sign-in or did not answer"; };
    const std::optional<std::string> generateId = Orrin::User::GenerateId();
    if (!generateId || generateId->empty()) {
        MainManager::User().Register(std::move(success), std::move(failure));
    } else {
        MainManager::User().Login(std::move(success), std::move(failure));
    }
}

void BackUp(const std::shared_ptr<Progress>& progress) {
    SaveManager::Save(
        true, [progress] { progress->saved = true; },
        [progress] { progress->failed = "the backend refused the first backup or did not answer"; });
}

}  // namespace

bool StageSignIn::Run(std::chrono::steady_clock::duration limit, std::string& error) {
    eng::ManualClock clock;
    eng::Engine engine(&clock);
    auto progress = std::make_shared<Progress>();
    SignIn(progress);
    bool backingUp = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Until both steps are done and whatever they started (the install referrer's report) has ended.
    while (progress->failed.empty() && (!progress->saved || engine.routines().RunningCount() > 0)) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Once the backup is stored, only leftover routines can still be running, so running
            // out of time then counts as success: the empty text makes Run return true.
            progress->failed = progress->saved ? "" : "the backend did not answer in time";
            break;
        }
        // Engine time moves by a 30th of a second per pass however short the pass really was,
        // while the deadline is measured in real time.
        clock.Advance(kStep);
        engine.Step(kStep);
        if (progress->loggedIn && !backingUp) {
            backingUp = true;
            BackUp(progress);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    error = progress->failed;
    return error.empty();
}
