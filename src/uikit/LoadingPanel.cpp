/*
 * Fades the waiting overlay in and out and fills the error dialog. The static calls forward to the
 * panel that registered itself last in Start. SetLoading replaces the running fade by a new one.
 */
#include "uikit/LoadingPanel.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

eng::Ref<LoadingPanel>& Current() {
    static eng::Ref<LoadingPanel> current;
    return current;
}

}  // namespace

LoadingPanel* LoadingPanel::Instance() {
    return Current().Get();
}

void LoadingPanel::Start() {
    Current() = this;
}

bool LoadingPanel::IsLoading() {
    LoadingPanel* panel = Instance();
    return panel && panel->loadingCanvas && panel->loadingCanvas->object()->activeSelf();
}

void LoadingPanel::Loading(bool loading) {
    if (LoadingPanel* panel = Instance()) panel->SetLoading(loading);
}

void LoadingPanel::OpenError(eng::Action retryAction) {
    if (LoadingPanel* panel = Instance()) panel->ShowError(std::move(retryAction));
}

void LoadingPanel::SetLoading(bool loading) {
    // Requests are not counted: after two calls to show the overlay, a single call to hide it is
    // enough.
    if (loading == isLoading) return;
    isLoading = loading;
    if (loadingCanvas) loadingCanvas->object()->SetActive(true);
    // Two fades at once would pull the alpha in opposite directions; the new one goes on from the
    // alpha reached so far.
    if (loadingCoroutine.IsRunning()) StopRoutine(loadingCoroutine);
    loadingCoroutine = StartRoutine(Fade(loading));
}

eng::Routine LoadingPanel::Fade(bool loading) {
    // Alpha per second: with animTime 0.2 the rate is 5, so a frame of 0.02 seconds moves it by
    // 0.1.
    const float rate = (loading ? 1.f : -1.f) / animTime;
    // The canvas is tested again after each wait, since it may go away with its scene.
    while (loadingCanvas) {
        float& alpha = loadingCanvas->alpha;
        if (loading && alpha >= 1.f) {
            alpha = 1.f;
            co_return;
        }
        if (!loading && alpha <= 0.f) {
            alpha = 0.f;
            loadingCanvas->object()->SetActive(false);
            co_return;
        }
        alpha = std::clamp(alpha + rate * eng::Time::deltaTime(), 0.f, 1.f);
        co_await eng::NextFrame();
    }
}

void LoadingPanel::ShowError(eng::Action action) {
    retryAction = std::move(action);
    // Exactly one of the two buttons is offered, depending on whether there is an action to retry.
    if (closeButton) closeButton->SetActive(!retryAction);
    if (retryButton) retryButton->SetActive(static_cast<bool>(retryAction));
    if (errorWindow) errorWindow->Open();
}

void LoadingPanel::ClickRetry() {
    eng::Invoke(retryAction);
    if (errorWindow) errorWindow->object()->SetActive(false);
}
