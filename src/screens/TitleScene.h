#pragma once

// The Title scene: background, logo, the rabbit mascot and the stage-select button.
class TitleScene {
  public:
    static void Build();
};
