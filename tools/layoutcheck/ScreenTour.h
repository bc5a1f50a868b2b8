#pragma once

#include <functional>
#include <string>
#include <vector>

class GameSession;

// The way through every screen and dialog of the game, as a player would walk it: each stop opens one
// screen from where the previous one left the game, mostly with the script driver's presses and back
// key, and directly only where a player would need luck or minutes (a lost stage, a network error).
class ScreenTour {
  public:
    struct Stop {
        std::string name;
        // Brings the game to the screen; false with the reason when it cannot.
        std::function<bool(GameSession&, std::string&)> open;
    };
    static std::vector<Stop> Stops();
};
