#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace eng {
class Object;
}
class GameController;
class Piece;

// Play with keys or a controller: the arrows move a focus ring to the nearest free tile that way on the
// screen, Enter or Space picks the ringed tile as a tap would, H and S press the hint and shuffle
// buttons (with their dialogs and prices). The ring shows from the first key until the pointer is used.
// Lives on the Game controller's object; its strips belong to the board's tile folder.
class KeyPlay : public eng::Clonable<KeyPlay> {
  public:
    static constexpr float LineWidth = 0.05f;
    static constexpr eng::Color ringColor = eng::Color::FromBytes(255, 214, 64, 255);

    KeyPlay() = default;
    KeyPlay(const KeyPlay& other) : Clonable(other) {}

    // The ringed tile, or null.
    Piece* Focused() const;
    // Where the ringed tile is on the screen (engine pixels), or nothing.
    std::optional<glm::vec2> FocusedPoint() const;
    bool RingShown() const;

    void Update() override;

  private:
    GameController* game = nullptr;
    int focused = -1;
    std::optional<glm::vec2> lastPoint;
    std::array<eng::Object*, 4> strips{};

    bool Playing() const;
    void Move(std::optional<glm::vec2> direction);
    void Pick();
    void PressItem(size_t index);
    // The free tiles and where they show on the screen (engine pixels).
    std::vector<std::pair<int, glm::vec2>> FreeTiles() const;
    std::optional<glm::vec2> PointOf(const Piece& piece) const;
    void ShowRing();
    void HideRing();
};
