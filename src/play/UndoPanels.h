#pragma once

namespace eng {
class Object;
}
class GameController;

// Builds the Game scene's undo button with the ring of its window, and the rewind offer's dialog, and
// binds them to the controller.
class UndoPanels {
  public:
    static void Build(GameController& game, eng::Object* canvas);
};
