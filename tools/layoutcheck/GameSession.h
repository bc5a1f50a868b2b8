#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/App.h"

class SizedWindowHost;

// One run of the whole game, headless, at one screen size and in one language, driven by scripts the
// way a player would drive it.
class GameSession {
  public:
    GameSession(glm::ivec2 screen, int language);
    ~GameSession();

    bool Start(std::string& error);
    App& app() { return *app_; }
    glm::ivec2 screen() const { return screen_; }
    const std::string& languageName() const { return languageName_; }

    // Plays a script to its end through the game's script driver; false with the driver's complaint.
    bool RunScript(const std::string& script, std::string& error);
    // Lets frames pass until the condition holds; replies of the built-in backend take real time, so it
    // also waits on the wall clock (up to 30 s). False when the condition never held.
    bool Until(const std::function<bool()>& condition, int frames = 30);
    void Frames(int count);
    bool Capture(std::vector<uint8_t>& rgba, std::string& error);

  private:
    void Resume();
    glm::ivec2 screen_;
    int language_;
    std::string languageName_;
    SizedWindowHost* window_ = nullptr;
    std::unique_ptr<App> app_;
};
