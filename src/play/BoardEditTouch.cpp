/*
 * Runs one drag at a time on the editor's board, driven by repeated calls to EditTouchCheck. A
 * press casts a ray from the camera and records the object hit, its slot type and, for a board
 * tile, its cell. While the object is held it is moved in world space, and the wheel shifts it by
 * whole layers. On release its position is turned back into a board cell or a deletion,
 * StageEditor decides the outcome, and an accepted change goes to the panel or straight to the
 * board.
 */
#include "play/BoardEditTouch.h"

#include <algorithm>
#include <cmath>

#include "board/BoardSize.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "play/DeveloperPanel.h"
#include "play/GameController.h"
#include "play/Piece.h"

using SlotType = SlotData::SlotType;

// The steps run in this order so that a press and release reported in the same call still pass
// through pick up, follow and release.
void BoardEditTouch::EditTouchCheck() {
    if (!game || !game->board.camera3D) return;
    if (eng::Input::GetPointerDown() && !held) PickUp();
    if (!held) return;
    Follow();
    if (eng::Input::GetPointerUp()) Release();
}

void BoardEditTouch::PickUp() {
    if (eng::Input::IsPointerOverUi()) return;
    // The search works on the board's tiles; the board is rebuilt only once it has ended.
    if (game->board.clearChecking) {
        DeveloperPanel::Console("Error: クリアチェック中", true);
        return;
    }
    const eng::Ray ray = game->board.camera3D->ScreenPointToRay(eng::Input::pointerPosition());
    std::optional<eng::RaycastHit> hit = eng::Physics::Raycast(ray);
    if (!hit || !hit->object) return;
    Piece* piece = hit->object->GetComponent<Piece>();
    if (!piece) return;
    // A board tile is dragged itself and keeps its cell as the origin of the move. A palette tile
    // is copied, and its heldTile has no cell, which marks it as an addition.
    if (hit->object->CompareTag("Piece")) {
        held = hit->object;
        addingPieceFlg = false;
        heldTile = {piece->slotType, StageEditor::Cell{piece->pDan, piece->pZ, piece->pX}};
    } else if (hit->object->CompareTag("Piece Dummy")) {
        eng::Object* original = game->board.pieceOriginal;
        held = eng::Object::Instantiate(*original, original->parent());
        held->transform().SetPosition(hit->object->transform().position());
        held->SetActive(true);
        addingPieceFlg = true;
        heldTile = {piece->slotType, std::nullopt};
        Piece* copy = held->GetComponent<Piece>();
        copy->Initialize(0, 0, 0, piece->slotType, game->board.hideHaiTexture);
        const HaiName face = piece->slotType == SlotType::Gim1   ? HaiName::G1
                             : piece->slotType == SlotType::Gim2 ? HaiName::G2
                                                                 : HaiName::M1;
        copy->HaiNameSet(face, game->board.GetHaiTexture(face));
        copy->ApplyLook();
    } else {
        return;
    }
    // Release puts a refused board tile back at this position, so it is taken before the first
    // Follow moves the object.
    edittingPiecePosition = held->transform().position();
    DeveloperPanel::Console(hit->object->name());
}

void BoardEditTouch::Follow() {
    // The tile slides over the plane of its own height, under the pointer.
    const eng::Ray ray = game->board.camera3D->ScreenPointToRay(eng::Input::pointerPosition());
    glm::vec3 position = held->transform().position();
    // A ray nearly parallel to the ground would make the division below blow up, so the tile stays
    // where it was for this call, and the wheel is not read either.
    if (std::abs(ray.direction.y) < 1e-4f) return;
    // Distance along the ray to the height of the tile. With the origin at height 10, a direction
    // y of -0.5 and the tile at height 2, it is (2 - 10) / -0.5 = 16. Zero or less means the plane
    // is not in front of the camera.
    const float distance = (position.y - ray.origin.y) / ray.direction.y;
    if (distance <= 0) return;
    const glm::vec3 point = ray.GetPoint(distance);
    // The pointer holds the tile's middle; the tile's origin is its top-left corner.
    const glm::vec3 middle =
        held->transform().TransformPoint({GameController::ScaleX / 2, 0, -GameController::ScaleZ / 2});
    position += glm::vec3(point.x - middle.x, 0, point.z - middle.z);
    held->transform().SetPosition(position);
    // The wheel comes after the new position is set, because Raise reads the position back from
    // the transform.
    if (const float notches = eng::Input::scrollDelta(); notches != 0) Raise(notches > 0 ? 1 : -1);
}

void BoardEditTouch::Raise(int layers) {
    eng::Object* parent = held->parent();
    if (!parent) return;
    const float ground = game->board.pieceOriginal->transform().localPosition().y;
    glm::vec3 local = parent->transform().InverseTransformPoint(held->transform().position());
    // The height is rounded to a whole layer before the step is added. A tile 2.4 layers above the
    // ground counts as layer 2, and one notch up puts it exactly on layer 3. The clamp keeps it
    // between the ground layer and the top one.
    const int dan = static_cast<int>(std::lround((local.y - ground) / GameController::ScaleY));
    const int raised = std::clamp(dan + layers, 0, BoardSize::DanSize - 1);
    local.y = ground + raised * GameController::ScaleY;
    held->transform().SetPosition(parent->transform().TransformPoint(local));
}

StageEditor::Cell BoardEditTouch::NearestCell(const glm::vec3& world) const {
    eng::Object* original = game->board.pieceOriginal;
    const glm::vec3 local =
        original->parent()->transform().InverseTransformPoint(world) - original->transform().localPosition();
    // Half a tile is one cell along x and z, so a tile 1.5 widths from the original has column 3.
    // Rows grow towards negative z, hence the sign change below. Positions off the board are
    // clamped to its border cells.
    auto nearest = [](float value, float step, int limit) {
        return std::clamp(static_cast<int>(std::lround(value / step)), 0, limit - 1);
    };
    return {nearest(local.y, GameController::ScaleY, BoardSize::DanSize),
            nearest(-local.z, GameController::ScaleZ * 0.5f, BoardSize::SlotSize),
            nearest(local.x, GameController::ScaleX * 0.5f, BoardSize::SlotSize)};
}

bool BoardEditTouch::InDeleteZone(const glm::vec3& world) const {
    if (!deleteZone) return false;
    // While a tile is held its middle is tested instead of the given corner, matching the point
    // that Follow keeps under the pointer.
    const glm::vec3 middle =
        held ? held->transform().TransformPoint({GameController::ScaleX / 2, 0, -GameController::ScaleZ / 2})
             : world;
    const glm::vec3 centre = deleteZone->transform().position();
    return std::abs(middle.x - centre.x) <= deleteZoneHalfSize.x &&
           std::abs(middle.z - centre.z) <= deleteZoneHalfSize.y;
}

void BoardEditTouch::Release() {
    const glm::vec3 position = held->transform().position();
    const bool deleting = InDeleteZone(position);
    std::optional<StageEditor::Cell> target;
    if (!deleting) target = NearestCell(position);
    StageEditor editor(game->board.masterStage);
    editor.modeTemplateDown = panel ? panel->editor.modeTemplateDown : true;
    const std::vector<std::string> messages = editor.Drop(heldTile, target, deleting);
    for (const std::string& message : messages) DeveloperPanel::Console(message);
    // The last message tells the outcome: no message at all, or a final "配置不可", counts as refused
    // and leaves the stage unapplied.
    const bool placedOrRemoved = !messages.empty() && messages.back() != "配置不可";
    if (!placedOrRemoved && !addingPieceFlg) held->transform().SetPosition(edittingPiecePosition);
    // The palette copy goes in either case; an accepted tile reaches the board through the edited
    // stage.
    if (addingPieceFlg) eng::Object::Destroy(held);
    // The drag state is cleared before the stage is applied, so no held pointer is left over when
    // the board is rebuilt.
    held = nullptr;
    addingPieceFlg = false;
    heldTile = {};
    if (!placedOrRemoved) return;
    if (panel)
        panel->ApplyStage(editor.Stage());
    else
        game->board.Rebuild(editor.Stage());
}
