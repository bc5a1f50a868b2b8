#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/DialogOpenClose.h"

// The scene's waiting overlay, shown while the game waits for the server or an advertisement, and its
// network error dialog with a retry or a close button. The static calls do nothing in a scene without one.
class LoadingPanel : public eng::Component {
  public:
    static constexpr float animTime = 0.2f;

    // True from OpenLoad until a fade-out has reached alpha 0; false without a panel.
    static bool IsLoading();
    static void OpenLoad() { Loading(true); }
    static void CloseLoad() { Loading(false); }
    static void Loading(bool loading);
    // Shows the error dialog: a retry button that runs the action, or only a close button without one.
    static void OpenError(eng::Action retryAction);
    // The panel of the current scene, or null.
    static LoadingPanel* Instance();

    eng::Ref<eng::CanvasGroup> loadingCanvas;
    eng::RoutineHandle loadingCoroutine;
    bool isLoading = false;
    eng::Ref<DialogOpenClose> errorWindow;
    eng::Ref<eng::Object> closeButton;
    eng::Ref<eng::Object> retryButton;
    eng::Action retryAction;

    void SetLoading(bool loading);
    void ShowError(eng::Action action);
    // Bound to the retry button: runs the action and hides the dialog at once.
    void ClickRetry();

    void Start() override;

  private:
    eng::Routine Fade(bool loading);
};
