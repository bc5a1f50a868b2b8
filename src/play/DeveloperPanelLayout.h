#pragma once

namespace eng {
class Object;
}  // namespace eng
class DeveloperPanel;
class GameController;

// Builds the developer panel over the Game scene's canvas: the switches down the left edge, the
// information and the stage fields on the right, the generator's rows, the console along the bottom,
// and the palette tiles and the delete zone beside the board.
class DeveloperPanelLayout {
  public:
    static DeveloperPanel* Build(GameController& game, eng::Object* canvas);
};
