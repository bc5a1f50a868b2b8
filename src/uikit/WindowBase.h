#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "uikit/WindowThread.h"

// A window a scene drives through its Open, Close and OpenOrClose: it animates open and shut on the
// shared window host and hides some objects while it is open.
class WindowBase : public eng::Component {
  public:
    eng::UiEvent<> openCompleteEvent;
    eng::UiEvent<> closeCompleteEvent;
    // From the start of an opening or closing until it completes; requests are dropped meanwhile.
    bool isAnimated = false;
    bool openFlagValue = false;
    std::vector<eng::Ref<eng::Object>> hideObjects;

    static WindowThread& Host() { return WindowThread::Host(); }

    // The requested state; setting it starts an opening or a closing.
    virtual bool openFlag() = 0;
    virtual void SetOpenFlag(bool value) = 0;
    virtual bool isOpened() = 0;

    virtual void Open() { SetOpenFlag(true); }
    virtual void Open(std::vector<eng::Ref<eng::Object>> objectsToHide) {
        hideObjects = std::move(objectsToHide);
        SetOpenFlag(true);
    }
    virtual void Close() { SetOpenFlag(false); }
    void OpenOrClose() { SetOpenFlag(!openFlag()); }

  protected:
    void ShowHiddenObjects(bool show) {
        for (auto& hidden : hideObjects) {
            if (hidden) hidden->SetActive(show);
        }
    }
};
