#pragma once

namespace eng {

// Something a script can press by its object path, as a player would tap it (a button, a toggle).
class Pressable {
  public:
    virtual ~Pressable() = default;
    // False when it does not take presses right now (not interactable, hidden).
    virtual bool Press() = 0;
};

}  // namespace eng
