#pragma once

// The StageSelect scene: background with running rabbits, the header, the page bar, the scrolling
// list of stage buttons, the home button and the dialogs for locks, lives and diamonds.
class StageSelectScene {
  public:
    static void Build();
};
