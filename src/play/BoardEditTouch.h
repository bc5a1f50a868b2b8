#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "play/StageEditor.h"

namespace eng {
class Object;
}  // namespace eng
class DeveloperPanel;
class GameController;

// Drag and drop on the editor's board: a press picks up a tile of the board or a copy of a palette
// tile, the tile follows the pointer at its height, and the release places it at the nearest cell,
// moves it, removes it in the delete zone or puts it back where it came from. The mouse wheel raises
// or lowers the held tile by a layer.
class BoardEditTouch : public eng::Component {
  public:
    GameController* game = nullptr;
    DeveloperPanel* panel = nullptr;
    // The area beside the board where a dropped tile is removed: its centre and half size on the
    // ground, in world units.
    eng::Object* deleteZone = nullptr;
    glm::vec2 deleteZoneHalfSize{0.8f, 0.8f};

    void EditTouchCheck();
    eng::Object* edittingPiece() const { return held; }

    // The top-left cell nearest to a tile standing at a world position.
    StageEditor::Cell NearestCell(const glm::vec3& world) const;
    bool InDeleteZone(const glm::vec3& world) const;

  private:
    eng::Object* held = nullptr;
    bool addingPieceFlg = false;
    StageEditor::HeldTile heldTile;
    glm::vec3 edittingPiecePosition{0.0f};

    void PickUp();
    void Follow();
    void Release();
    void Raise(int layers);
};
