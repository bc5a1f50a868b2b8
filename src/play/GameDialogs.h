#pragma once

namespace eng {
class Object;
}
class GameController;

// Builds the Game scene's result dialog and pause dialog on its canvas and binds their buttons to the
// controller.
class GameDialogs {
  public:
    static void BuildResult(GameController& game, eng::Object* canvas);
    static void BuildPause(GameController& game, eng::Object* canvas);
};
