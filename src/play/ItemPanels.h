#pragma once

namespace eng {
class Object;
}
class GameController;

// Builds the Game scene's item bar with its timer and effects, the item dialog, the failure panel with
// its continues, the shuffle's show and the start-of-stage gift, and binds them to the controller.
class ItemPanels {
  public:
    static void Build(GameController& game, eng::Object* canvas);
};
