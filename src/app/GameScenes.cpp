#include "app/GameScenes.h"

#include "save/SaveData.h"

#include "analytics/GoogleAnalyticsButtons.h"
#include "analytics/GoogleAnalyticsScreen.h"
#include "app/LaunchOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "play/GameController.h"
#include "play/GameSound.h"
#include "play/PlaySeams.h"
#include "save/SaveData.h"
#include "screens/BootScene.h"
#include "screens/GameScene.h"
#include "screens/LoadScene.h"
#include "screens/MstData.h"
#include "screens/StageSelectScene.h"
#include "screens/TitleScene.h"
#include "uikit/FocusRing.h"
#include "uikit/SoundManager.h"

namespace {

// A scene builder followed by the object that reports the scene's view to the analytics and the events
// on the scene's buttons that carry them.
eng::SceneManager::Builder WithScreenView(std::string scene, std::function<void()> build) {
    return [scene = std::move(scene), build = std::move(build)] {
        build();
        eng::Object::Create("GoogleAnalyticsScreen")->AddComponent<GoogleAnalyticsScreen>();
        // The keyboard's and the controller's focus ring over the scene's controls.
        FocusRing::Create();
        Orrin::GoogleAnalyticsButtons::Tag(scene);
    };
}

}  // namespace

void RegisterGameScenes(eng::SceneManager& scenes) {
    // The board asks for its sounds by name; the shell's sound manager plays them.
    GameSound::SetPlayer([](const std::string& name) {
        if (name.rfind("BGM_", 0) == 0) {
            SoundManager::PlayBgm(name);
        } else {
            SoundManager::PlaySe(name);
        }
    });
    GameSound::SetDuckingPlayer([](const std::string& name, float duckingVolume) {
        SoundManager::PlaySe(name, true, duckingVolume);
    });
    GameSound::SetBgmStopper([] { SoundManager::StopBgm(); });
    // The result's next-stage button asks the stage locks.
    PlaySeams::Current().stageLocked = MstData::IsStageLocked;
    scenes.Register("Boot", 0, BootScene::Build);
    scenes.Register("Load", 1, WithScreenView("Load", LoadScene::Build));
    scenes.Register("Game", 2, WithScreenView("Game", [] { GameScene::Build(); }));
    scenes.Register("Title", 3, WithScreenView("Title", TitleScene::Build));
    scenes.Register("StageSelect", 4, WithScreenView("StageSelect", StageSelectScene::Build));
}

bool ApplyGameOptions(const LaunchOptions& options, eng::SceneManager& scenes, std::string& error) {
    GameController::DebugMode = options.debug;
    GameController::EditMode = options.edit;
    GameController::DebugClearDefault = options.autoplay;
    // A script says itself when its run is over.
    GameController::QuitWhenEnded = options.headless && options.autoplay && !options.scriptPath;
    if (options.language) {
        // Stored like the settings screen's choice, so every later scene keeps it.
        SaveData::SetLanguage(*options.language);
        SaveData::SetLanguage();
    }
    if (!options.stage) return true;
    // The editor opens the board to edit it, not to play it.
    if (!options.edit) {
        if (SaveData::GetLife() <= 0) {
            error = "no life left to start stage " + std::to_string(*options.stage) +
                    " (lives come back one every 30 minutes)";
            return false;
        }
        SaveData::AddLife(-1);
    }
    GameController::SetStageNumber(*options.stage);
    scenes.LoadScene("Game");
    return true;
}
