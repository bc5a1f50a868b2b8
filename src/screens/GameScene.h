#pragma once

// Builds the Game scene: the light, the camera and the background with its rabbits, the tilting
// board with the tile and cell originals, and the interface of clock, star gauge, gimmick area,
// loading cover and start banner, all wired to the GameController.
class GameScene {
  public:
    static void Build();
};
