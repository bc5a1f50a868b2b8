#include "app/ScriptValues.h"

#include <string>

#include <cstdio>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "play/BoardTheme.h"
#include "play/GameController.h"
#include "play/Piece.h"
#include "play/WinnabilityGuard.h"
#include "save/SaveData.h"

namespace {

eng::NamedValues::Getter Number(int (*read)()) {
    return [read] { return std::to_string(read()); };
}

// Where a finger on the screen (top-left origin) would tap the piece: the middle of its box, or when a
// piece in front hides the middle, a point nearer one of its corners; nothing when every such point is
// hidden or off the screen.
std::optional<glm::vec2> TapPointOf(Piece* piece, const eng::Camera& camera) {
    auto* collider = piece->object()->GetComponent<eng::BoxCollider>();
    if (!collider) return std::nullopt;
    const eng::Obb box = collider->WorldBox();
    const float height = static_cast<float>(eng::Screen::height());
    const glm::vec2 offsets[] = {{0.f, 0.f}, {-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}};
    for (const glm::vec2 offset : offsets) {
        const glm::vec3 local = box.centre + glm::vec3(offset.x * box.size.x, 0.f, offset.y * box.size.z);
        const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(box.world * glm::vec4(local, 1.f)));
        if (screen.z <= 0.f || screen.x < 0.f || screen.y < 0.f || screen.x >= eng::Screen::width() ||
            screen.y >= height)
            continue;
        std::optional<eng::RaycastHit> hit =
            eng::Physics::Raycast(camera.ScreenPointToRay(glm::vec2(screen)));
        if (hit && hit->object == piece->object()) return glm::vec2(screen.x, height - screen.y);
    }
    return std::nullopt;
}

bool Playable(Piece* piece) {
    return piece && piece->acticveFlg() && piece->useFlg() && piece->haiName() != HaiName::None;
}

// The first pair of the stage's recorded solution that is still on the board and can be tapped, else the
// first two free pieces with one face in board order: what a player taps to erase a pair.
std::optional<std::pair<glm::vec2, glm::vec2>> FreePair() {
    GameController* game = GameController::Instance();
    if (!game || !game->board.camera3D) return std::nullopt;
    const eng::Camera& camera = *game->board.camera3D;
    auto onScreen = [&camera](Piece* a, Piece* b) -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        if (!Playable(a) || !Playable(b) || a == b || a->haiName() != b->haiName()) return std::nullopt;
        auto first = TapPointOf(a, camera), second = TapPointOf(b, camera);
        if (!first || !second) return std::nullopt;
        return std::make_pair(*first, *second);
    };
    // Erasing only frees tiles, so any pair of the solution still on the board can go now and the rest of
    // the solution still clears it: the first one that can be tapped.
    for (const auto& [first, second] : game->board.debugClearPieceList)
        if (auto pair = onScreen(first, second)) return pair;
    const std::vector<Piece*>& pieces = game->board.pieces;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (auto pair = onScreen(pieces[i], pieces[j])) return pair;
    return std::nullopt;
}

// A pair a player can tap now whose erase leaves the board unwinnable (as the guard's solver sees it),
// or nothing: what a script taps to make the wrong move.
std::optional<std::pair<glm::vec2, glm::vec2>> LosingPair() {
    GameController* game = GameController::Instance();
    if (!game || !game->board.camera3D || !game->board.model) return std::nullopt;
    const eng::Camera& camera = *game->board.camera3D;
    const std::vector<Piece*>& pieces = game->board.pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            Piece* a = pieces[i];
            Piece* b = pieces[j];
            if (!Playable(a) || !Playable(b) || a->haiName() != b->haiName()) continue;
            BoardModel after = *game->board.model;
            after.Erase(a->tileIndex, false, true);
            after.Erase(b->tileIndex, false, true);
            if (!WinnabilityGuard::SolveCapped(after).IsUnwinnable()) continue;
            auto first = TapPointOf(a, camera), second = TapPointOf(b, camera);
            if (first && second) return std::make_pair(*first, *second);
        }
    }
    return std::nullopt;
}

std::string PointText(glm::vec2 point) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", point.x, point.y);
    return text;
}

}  // namespace

ScriptValues::ScriptValues(eng::SceneManager& scenes) {
    values_.emplace_back("scene", [&scenes] { return scenes.activeSceneName(); });
    values_.emplace_back("frame", [] { return std::to_string(eng::Time::frameCount()); });
    values_.emplace_back("save.lives", Number(&SaveData::Life));
    values_.emplace_back("save.diamonds", Number(&SaveData::Diamond));
    values_.emplace_back("save.shuffle", Number(&SaveData::ItemShuffle));
    values_.emplace_back("save.hint", Number(&SaveData::ItemHint));
    values_.emplace_back("save.stop", Number(&SaveData::ItemStop));
    values_.emplace_back("save.stars", Number(&SaveData::GetAllStar));
    values_.emplace_back("save.lastClearStage", Number(&SaveData::GetLastClearStage));
    values_.emplace_back("save.bgm", Number(&SaveData::BGMSwitch));
    values_.emplace_back("save.se", Number(&SaveData::SESwitch));
    values_.emplace_back("game.freePair.first", [] {
        auto pair = FreePair();
        return pair ? PointText(pair->first) : std::string("none");
    });
    values_.emplace_back("game.freePair.second", [] {
        auto pair = FreePair();
        return pair ? PointText(pair->second) : std::string("none");
    });
    values_.emplace_back("game.losingPair.first", [] {
        auto pair = LosingPair();
        return pair ? PointText(pair->first) : std::string("none");
    });
    values_.emplace_back("game.losingPair.second", [] {
        auto pair = LosingPair();
        return pair ? PointText(pair->second) : std::string("none");
    });
    values_.emplace_back("save.winGuard", Number(&SaveData::WinGuard));
    values_.emplace_back("save.language",
                         [] { return std::string(SaveData::Language() == 1 ? "ko" : "ja"); });
    values_.emplace_back("save.faceSet",
                         [] { return std::string(BoardTheme::FaceSetName(BoardTheme::Faces())); });
    values_.emplace_back("save.table",
                         [] { return std::string(BoardTheme::TableName(BoardTheme::TableColor())); });
    values_.emplace_back("save.largeFaces",
                         [] { return std::string(BoardTheme::LargeFaces() ? "true" : "false"); });
}
