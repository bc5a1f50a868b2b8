#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/StageData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/Piece.h"
#include "screens/GameScene.h"

// Stage texts for the Game scene tests and a fixture that opens the scene on them and steps frames.
namespace gamescene {

struct TileSpec {
    int dan, z, x;
    char type = 'A';
};

// A stage text with tiles at the given top-left cells and the time fields as written.
inline std::string StageText(const std::vector<TileSpec>& tiles, const std::string& times = "-1") {
    int top = 1;
    for (const TileSpec& t : tiles) top = std::max(top, t.dan);
    std::vector<std::string> layers(static_cast<size_t>(top + 1), std::string(400, '0'));
    for (const TileSpec& t : tiles) {
        std::string& layer = layers[static_cast<size_t>(t.dan)];
        layer[static_cast<size_t>(t.z * 20 + t.x)] = t.type;
        layer[static_cast<size_t>(t.z * 20 + t.x + 1)] = '1';
        layer[static_cast<size_t>((t.z + 1) * 20 + t.x)] = '2';
        layer[static_cast<size_t>((t.z + 1) * 20 + t.x + 1)] = '3';
    }
    std::string text = "900_";
    for (size_t d = 0; d < layers.size(); ++d) {
        if (d > 0) text += "#";
        for (int z = 0; z < 20; ++z)
            text += (z ? "." : "") + layers[d].substr(static_cast<size_t>(z * 20), 20);
    }
    return text + "_" + times;
}

// Tiles that are all free: two cells of air around each.
inline std::vector<TileSpec> LooseTiles(const std::string& types) {
    std::vector<TileSpec> tiles;
    for (size_t i = 0; i < types.size(); ++i) {
        tiles.push_back({0, 2 + static_cast<int>(i / 4) * 4, 2 + static_cast<int>(i % 4) * 4, types[i]});
    }
    return tiles;
}

class GameSceneTest : public ::testing::Test {
  protected:
    eng::ManualClock clock;
    eng::Engine engine{&clock};

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        eng::Input::Reset();
        eng::Canvas::SetScreenSize({720, 1280});
        GameSound::ClearRecord();
        GameController::DebugMode = false;
        GameController::DebugClearDefault = false;
        GameController::CheatSameFlg = false;
        engine.scenes().Register("Game", 2, [] { GameScene::Build(); });
    }
    void TearDown() override {
        StageData::Table().Unload();
        eng::Input::Reset();
    }

    GameController* Open(const std::vector<std::string>& stages, int number = 1) {
        StageData::Replace(stages);
        GameController::SetStageNumber(number);
        engine.scenes().LoadSceneNow("Game");
        // These tests are about the board; the tutorial pages that hold an early stage's start are
        // tested on their own.
        GameController::Instance()->helpWindow = nullptr;
        return GameController::Instance();
    }
    GameController* OpenStarted(const std::string& stage) {
        GameController* game = Open({stage});
        Until([&] { return game->gameStarted; });
        return game;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 30);
            engine.Step(1.0f / 30);
            eng::Input::EndFrame();
        }
    }
    template <typename Pred>
    void Until(Pred pred, int limit = 3000) {
        for (int i = 0; i < limit && !pred(); ++i) Frames(1);
        ASSERT_TRUE(pred()) << "condition not met in " << limit << " frames";
    }
    // Taps the middle of a tile's top face through the board camera, as a player would.
    void Tap(GameController* game, Piece* piece) {
        const glm::vec3 top = piece->transform().TransformPoint(
            {GameController::ScaleX / 2, GameController::ScaleY, -GameController::ScaleZ / 2});
        const glm::vec3 screen = game->board.camera3D->WorldToScreenPoint(top);
        eng::Input::FeedPointerDown({screen.x, screen.y});
        Frames(1);
        eng::Input::FeedPointerUp({screen.x, screen.y});
        Frames(1);
    }
    // Two free tiles on the board with the same face, optionally of one face only.
    std::pair<Piece*, Piece*> FreePair(GameController* game, HaiName only = HaiName::None) {
        for (Piece* a : game->board.pieces) {
            if (!a->acticveFlg() || !a->useFlg() || (only != HaiName::None && a->haiName() != only)) continue;
            for (Piece* b : game->board.pieces) {
                if (b != a && b->acticveFlg() && b->useFlg() && b->haiName() == a->haiName()) return {a, b};
            }
        }
        return {nullptr, nullptr};
    }
};

}  // namespace gamescene
