#pragma once

#include <array>
#include <string>
#include <vector>

#include "play/GameClock.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
class GameController;

// The stage's clock on screen: it starts the countdown, steps it while play runs, shows the time,
// the star gauge and the stars still held, and opens the time-up panel.
class StageTimer {
  public:
    explicit StageTimer(GameController& game) : game(game) {}

    // Scene references, set by the scene builder.
    eng::Text* timeText = nullptr;
    eng::Image* starGauge = nullptr;
    std::array<eng::Image*, 3> starImageList{};
    std::array<eng::Object*, 3> starMarkerList{};
    std::string timeGaugeSprite1;
    std::string timeGaugeSprite2;
    std::array<std::string, 2> starSpriteList;
    // Windows whose showing stands the clock still.
    std::vector<eng::Object*> stopActiveObjectList;

    GameClock clock;

    // True while one of the windows that stand the clock still is shown.
    bool stopTimeCount() const;
    void InitializeTime();
    void ShowClock();
    // One frame of the countdown while play runs.
    void GameTimeCheck();
    // A time tile's penalty.
    void Penalize(float seconds);

  private:
    GameController& game;
};
