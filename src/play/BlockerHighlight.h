#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace eng {
class Object;
}
class BoardModel;
class GameController;
class Piece;

// Answers a tap on a blocked tile: for a moment it outlines the tiles that keep it blocked (the tiles
// on top of it, or its neighbours on both sides). Nothing else happens: no selection, no sound, no
// time. Lives on the Game controller's object, made on the first such tap; its strips belong to the
// board's tile folder and go with the scene.
class BlockerHighlight : public eng::Clonable<BlockerHighlight> {
  public:
    static constexpr float ShowSeconds = 1.2f;
    static constexpr float LineWidth = 0.035f;
    static constexpr eng::Color lineColor = eng::Color::FromBytes(255, 96, 64, 255);

    BlockerHighlight() = default;
    BlockerHighlight(const BlockerHighlight& other) : Clonable(other) {}

    // The hook for a tap on a tile: outlines its blockers when it is on the board and blocked.
    static void OnTileTapped(GameController& game, Piece* tapped);

    // Outlines these tiles (board indices) of the game's board for ShowSeconds, replacing any outline
    // shown.
    void Show(const GameController& game, const std::vector<int>& tiles);
    // The tiles outlined now.
    std::vector<Piece*> Outlined() const;
    float TimeLeft() const { return timeLeft; }

    void Update() override;

  private:
    // Four thin strips around one tile's top face.
    struct Outline {
        std::array<eng::Object*, 4> strips{};
    };

    // The tiles by index, looked up in the board that stands whenever needed (a board built anew
    // destroys the old pieces), and the board they were shown for.
    std::vector<int> outlined;
    const BoardModel* shownFor = nullptr;
    std::vector<Outline> outlines;
    float timeLeft = 0;

    Outline& OutlineAt(size_t index);
    static eng::Object* MakeStrip(eng::Object* parent);
    static void Place(Outline& outline, const Piece& piece);
    static void ApplyLook(eng::Object* strip);
    void HideFrom(size_t index);
    // The outlined tile's piece while the board it was shown for stands, else null.
    Piece* PieceOf(int tile) const;
};
