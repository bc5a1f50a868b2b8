/*
 * Runs the start-up as one coroutine: a short wait, login, save, then the fade to the next scene.
 * Each server step is issued by RepeatUntilSuccess, which then watches status and answered_ while
 * the step's callbacks set them. The callbacks hold a Ref to the manager, because a reply may come
 * after the scene is gone.
 */
#include "screens/LoadManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "online/User.h"
#include "save/SaveManager.h"
#include "screens/LoadScene.h"
#include "screens/MainManager.h"
#include "uikit/LoadingPanel.h"
#include "uikit/SceneChange.h"

namespace {

eng::Ref<LoadManager>& Current() {
    static eng::Ref<LoadManager> current;
    return current;
}

}  // namespace

LoadManager* LoadManager::Instance() {
    return Current().Get();
}

void LoadManager::Start() {
    Current() = this;
    StartRoutine(Sequence());
}

eng::Routine LoadManager::Sequence() {
    co_await eng::WaitGameSeconds(0.5f);
    co_await RepeatUntilSuccess([this] { LoginStep(); });
    co_await RepeatUntilSuccess([this] { SaveStep(); });
    const std::string& next = LoadScene::NextScene();
    SceneChange::FadeIn(next.empty() ? std::string(NextSceneName) : next);
}

eng::Routine LoadManager::RepeatUntilSuccess(std::function<void()> issue) {
    for (;;) {
        status = Status::Connect;
        // Reset before issue, because a request may answer inside the call; a reset afterwards
        // would wipe that answer.
        answered_ = false;
        issue();
        // A retry tapped before this frame's look would hide the failure from a wait on the status alone.
        co_await eng::While([this] { return status == Status::Connect && !answered_; });
        if (status == Status::Success) co_return;
        // If the retry was tapped already, status is Connect and answered_ is true: the wait above
        // ends on answered_, this one passes at once and the step is issued again.
        co_await eng::While([this] { return status == Status::Failed; });
    }
}

void LoadManager::LoginStep() {
    eng::Ref<LoadManager> self(this);
    auto success = [self](const Orrin::UserJson& reply) {
        if (!self) return;
        // Runs before the status changes, so the save step starts with the player's ids stored.
        MainManager::SuccessLoginUser(reply.user);
        self->answered_ = true;
        self->status = Status::Success;
    };
    auto failure = [self] {
        if (self) self->OpenFailed();
    };
    // Read anew on each attempt: a missing or empty id registers a new player, any other logs in.
    const std::optional<std::string> generateId = Orrin::User::GenerateId();
    if (!generateId || generateId->empty()) {
        MainManager::User().Register(std::move(success), std::move(failure));
    } else {
        MainManager::User().Login(std::move(success), std::move(failure));
    }
}

void LoadManager::SaveStep() {
    SaveManager::Save(true, Report(Status::Success), Report(Status::Failed));
}

std::function<void()> LoadManager::Report(Status outcome) {
    eng::Ref<LoadManager> self(this);
    return [self, outcome] {
        if (!self) return;
        self->answered_ = true;
        // A failure needs the error panel as well as the status, so it goes through OpenFailed.
        if (outcome == Status::Failed) {
            self->OpenFailed();
        } else {
            self->status = outcome;
        }
    };
}

void LoadManager::OpenFailed() {
    answered_ = true;
    status = Status::Failed;
    eng::Ref<LoadManager> self(this);
    LoadingPanel::OpenError([self] {
        if (self) self->status = Status::Connect;
    });
}
