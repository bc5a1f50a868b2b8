#pragma once

#include "engine/core/Component.h"

class DialogOpenClose;
class GameController;
class HelpWindow;

// The Game scene's pause dialog, opened by the back key: resume, how to play, or leave the stage.
class PauseDialog : public eng::Component {
  public:
    DialogOpenClose* window = nullptr;
    GameController* gameController = nullptr;
    HelpWindow* helpWindow = nullptr;

    void Open();
    void ClickQuit();
    void ClickHelp();
};
