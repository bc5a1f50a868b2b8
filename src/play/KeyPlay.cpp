/*
 * Lets the board be played from the keyboard. Update turns arrow keys into moves between free
 * tiles as they lie on the screen, Enter into a pick judged by the controller, and the hint and
 * shuffle keys into presses of the item buttons. The chosen tile is kept as an index into the
 * board's pieces and checked again at each use, since a tile can be erased or blocked at any time.
 * Four thin strips around that tile form the ring, shown only while keys are in use.
 */
#include "play/KeyPlay.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusStep.h"
#include "engine/ui/KeyFocus.h"
#include "play/BoardArt.h"
#include "play/GameController.h"
#include "play/Piece.h"

namespace {

using Nav = eng::Input::NavKey;
using Direction = eng::FocusStep::Direction;

bool Playable(const Piece* piece) {
    return piece && piece->acticveFlg() && piece->useFlg() && piece->haiName() != HaiName::None;
}

}  // namespace

// Returns null when the indexed tile can no longer be played but leaves the index alone. Update
// relies on that difference: a null result with a non-negative index means the tile was lost, not
// that none was chosen.
Piece* KeyPlay::Focused() const {
    if (!game || focused < 0 || focused >= static_cast<int>(game->board.pieces.size())) return nullptr;
    Piece* piece = game->board.pieces[static_cast<size_t>(focused)];
    return Playable(piece) ? piece : nullptr;
}

std::optional<glm::vec2> KeyPlay::PointOf(const Piece& piece) const {
    const eng::Camera* camera = game ? game->board.camera3D : nullptr;
    auto* collider = piece.object()->GetComponent<eng::BoxCollider>();
    if (!camera || !collider) return std::nullopt;
    const eng::Obb box = collider->WorldBox();
    const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(box.world * glm::vec4(box.centre, 1.f)));
    // A point at or behind the camera has no usable screen position, so such a tile counts as
    // unreachable.
    if (screen.z <= 0.f) return std::nullopt;
    return glm::vec2(screen);
}

std::optional<glm::vec2> KeyPlay::FocusedPoint() const {
    const Piece* piece = Focused();
    return piece ? PointOf(*piece) : std::nullopt;
}

// Each point travels with its board index, because skipped tiles make positions in this list
// differ from those in the board. The controller must already be found; Update makes sure of that
// through Playing.
std::vector<std::pair<int, glm::vec2>> KeyPlay::FreeTiles() const {
    std::vector<std::pair<int, glm::vec2>> tiles;
    const std::vector<Piece*>& pieces = game->board.pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Playable(pieces[i])) continue;
        if (std::optional<glm::vec2> point = PointOf(*pieces[i]))
            tiles.emplace_back(static_cast<int>(i), *point);
    }
    return tiles;
}

bool KeyPlay::Playing() const {
    return game && game->gameStarted && !game->gameEnd && !game->itemUsing && !game->PlayHeld() &&
           !GameController::EditMode;
}

// ShowRing and HideRing switch the strips together, so the first one answers for all four.
bool KeyPlay::RingShown() const {
    return strips[0] && strips[0]->activeSelf();
}

void KeyPlay::Update() {
    // The controller is looked up on the same object until it is found; until then Playing is
    // false and nothing below runs.
    if (!game) game = object()->GetComponent<GameController>();
    if (!Playing()) {
        HideRing();
        return;
    }
    const std::pair<Nav, Direction> arrows[4] = {{Nav::Up, Direction::Up},
                                                 {Nav::Down, Direction::Down},
                                                 {Nav::Left, Direction::Left},
                                                 {Nav::Right, Direction::Right}};
    // Two arrows pressed in one frame are applied in turn, the second starting from the tile the
    // first reached. Enter is read afterwards and so picks the tile just moved to.
    for (const auto& [key, direction] : arrows) {
        if (eng::Input::GetNavKeyDown(key)) Move(eng::FocusStep::Unit(direction));
    }
    if (eng::Input::GetNavKeyDown(Nav::Enter)) Pick();
    if (eng::Input::GetActionKeyDown(eng::Input::ActionKey::Hint)) PressItem(1);
    if (eng::Input::GetActionKeyDown(eng::Input::ActionKey::Shuffle)) PressItem(0);
    // A tile erased or blocked meanwhile hands the ring to the free tile nearest to it.
    if (!Focused() && focused >= 0) Move(std::nullopt);
    // ShowRing uses the focused tile without a null check, so this test has to stay in front of
    // it.
    if (eng::Input::keyNavigation() && Focused()) {
        ShowRing();
    } else {
        HideRing();
    }
}

void KeyPlay::Move(std::optional<glm::vec2> direction) {
    std::vector<std::pair<int, glm::vec2>> tiles = FreeTiles();
    if (tiles.empty()) {
        // The index is cleared but lastPoint stays, so a later move without a focused tile starts
        // from where the ring last was.
        focused = -1;
        return;
    }
    std::vector<glm::vec2> points;
    for (const auto& tile : tiles) points.push_back(tile.second);
    std::optional<glm::vec2> from = FocusedPoint();
    std::optional<size_t> next;
    if (from && direction) {
        // A unit vector of (0, 1) passes both x tests and gives Up; x decides whenever it is not
        // zero.
        Direction way = direction->x < 0   ? Direction::Left
                        : direction->x > 0 ? Direction::Right
                        : direction->y > 0 ? Direction::Up
                                           : Direction::Down;
        next = eng::FocusStep::Nearest(*from, points, way);
    } else {
        // The first key, or the ringed tile gone: the free tile nearest to where the ring was (the
        // view's centre at first).
        const eng::Camera* camera = game->board.camera3D;
        const glm::vec2 screen(static_cast<float>(eng::Screen::width()),
                               static_cast<float>(eng::Screen::height()));
        // The camera's rect is in fractions of the screen. A rect at (0, 0) sized 1 by 0.5 on an
        // 800 by 600 screen has its centre at (400, 150).
        const glm::vec2 centre = camera ? (glm::vec2(camera->rect.x, camera->rect.y) +
                                           glm::vec2(camera->rect.width, camera->rect.height) * 0.5f) *
                                              screen
                                        : screen * 0.5f;
        const glm::vec2 target = lastPoint.value_or(centre);
        float best = 0.f;
        for (size_t i = 0; i < points.size(); ++i) {
            const float distance = glm::length(points[i] - target);
            // The first point is taken whatever its distance, so the starting value of best is not
            // used. On a tie the earlier tile stays.
            if (!next || distance < best) {
                next = i;
                best = distance;
            }
        }
    }
    if (!next) return;
    // Translates the place in the filtered list back to the board: with free tiles 3, 7 and 12, a
    // next of 1 focuses piece 7.
    focused = tiles[*next].first;
    lastPoint = tiles[*next].second;
    game->gestures.Reveal(tiles[*next].second);
}

void KeyPlay::Pick() {
    Piece* piece = Focused();
    if (!piece) return;
    // Enter is consumed only when there is a tile to pick; otherwise the key is left for other
    // readers.
    eng::Input::ConsumeNavKey(Nav::Enter);
    game->EraseJudge(piece, true);
}

void KeyPlay::PressItem(size_t index) {
    const std::vector<eng::Button*>& buttons = game->items.itemButtonList;
    // The shortcut follows the same reachability as key focus, so it cannot press a button that
    // focus could not get to.
    if (index >= buttons.size() || !eng::KeyFocus::IsReachable(buttons[index])) return;
    // The button's own way: its sound, its dialog when the stock is empty, its price.
    buttons[index]->Press();
}

void KeyPlay::ShowRing() {
    Piece* piece = Focused();
    eng::Object* parent = piece->object()->parent();
    const glm::vec3 origin = piece->transform().localPosition();
    // The small addition to the height lifts the strips just above the top face.
    const float x = Piece::ScaleX, z = Piece::ScaleZ, y = Piece::ScaleY + 0.006f, w = LineWidth;
    // Centre and size (across, along) of each strip in the tile's space: far, near, left, right, just
    // outside the tile's top face.
    const glm::vec4 placed[4] = {{x / 2, w / 2, x + 2 * w, w},
                                 {x / 2, -z - w / 2, x + 2 * w, w},
                                 {-w / 2, -z / 2, w, z},
                                 {x + w / 2, -z / 2, w, z}};
    BoardArt& art = BoardArt::Shared();
    for (size_t k = 0; k < 4; ++k) {
        // Taken by reference so that a strip created below is stored in the array and reused on
        // later frames.
        eng::Object*& strip = strips[k];
        if (!strip) {
            strip = eng::Object::Create("FocusRing", parent);
            auto* renderer = strip->AddComponent<eng::MeshRenderer>();
            renderer->material.color = ringColor;
            renderer->material.castShadows = false;
        }
        // Positions are set in the parent's space, so a strip must share the parent of the tile it
        // now surrounds.
        if (strip->parent() != parent) strip->SetParent(parent);
        auto* renderer = strip->GetComponent<eng::MeshRenderer>();
        // The mesh is tried again on each call until the shared art is ready, so a ring made early
        // gets it later.
        if (renderer && !renderer->mesh && art.Ready()) renderer->mesh = art.QuadMesh();
        strip->transform().SetLocalPosition(origin + glm::vec3(placed[k].x, y, placed[k].y));
        strip->transform().SetLocalScale({placed[k].z, 1.0f, placed[k].w});
        strip->SetActive(true);
    }
}

void KeyPlay::HideRing() {
    for (eng::Object* strip : strips) {
        // Strips are switched off, not destroyed, and are null until the ring is first shown.
        if (strip) strip->SetActive(false);
    }
}
