/*
 * Checks the scene switcher and the startup that loads the first scenes. A scripted effect stands
 * between the two sides: the loader calls it step by step, and it records each call together with
 * the scene active at that moment, so one list shows both the order of the steps and when the
 * scene changed. The tests start a switch, run frames and compare the list or the active scene.
 * The startup tests use their own engine and record which scene builders ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "screens/AppStartup.h"
#include "uikit/ISceneLoadEvent.h"
#include "uikit/SceneLoader.h"
#include "uikit/SceneLoaderThread.h"
#include "uikit/SceneName.h"

namespace {

// An effect that needs a set number of frames to cover and uncover, and writes down every call with
// the scene that was active when it came.
class ScriptedEffect : public ISceneLoadEvent {
  public:
    explicit ScriptedEffect(eng::Engine& engine) : engine_(engine) {}
    std::vector<std::string> calls;
    int framesToCover = 2;
    int framesToUncover = 2;

    void LoadFirst() override { Note("First"); }
    void LoadStart() override { Note("Start"); }
    bool LoadEffectOut() override {
        Note("Out");
        // Returns false until the set number of calls is reached: with 2, the first call gives 1
        // >= 2, false, and the second gives true. The counters are never reset, so an effect used
        // for another switch would report covered on its first call.
        return ++outSteps_ >= framesToCover;
    }
    bool LoadEffectIdle() override {
        Note("Idle");
        // Ready at once, so the effect itself adds no waiting between cover and uncover.
        return true;
    }
    bool LoadEffectIn() override {
        Note("In");
        return ++inSteps_ >= framesToUncover;
    }
    void LoadEnd() override { Note("End"); }

  private:
    void Note(const char* what) {
        // The scene name is read at the time of the call, which gives entries such as Out@Title.
        calls.push_back(std::string(what) + "@" + engine_.scenes().activeSceneName());
    }
    eng::Engine& engine_;
    int outSteps_ = 0;
    int inSteps_ = 0;
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each scene has a name and a number, and tests switch by either. The manager object shows
        // which scene has been built.
        engine.scenes().Register("Title", 2, [] { eng::Object::Create("TitleManager"); });
        engine.scenes().Register("StageSelect", 3, [] { eng::Object::Create("StageSelectManager"); });
        engine.scenes().LoadSceneNow("Title");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.f / 30);
    }
    eng::Engine engine;
    // Declared after the engine it refers to, so it is destroyed before it.
    ScriptedEffect effect{engine};
};

TEST_F(SceneLoaderTest, ChangeSceneCoversLoadsWaitsAndUncovers) {
    SceneLoader::ChangeScene(SceneName::ToString(SceneName::Name::StageSelect), &effect);
    EXPECT_EQ(effect.calls, (std::vector<std::string>{"Start@Title"}))
        << "the first step runs inside the call";
    EXPECT_TRUE(SceneLoader::IsActive());
    Frames(10);
    // Title stays active through both Out calls, since the second one reports covered. The load
    // comes after that, so Idle is the first step to see StageSelect.
    EXPECT_EQ(effect.calls,
              (std::vector<std::string>{"Start@Title", "Out@Title", "Out@Title", "Idle@StageSelect",
                                        "In@StageSelect", "In@StageSelect", "End@StageSelect"}));
    EXPECT_FALSE(SceneLoader::IsActive());
    eng::Object* runner = eng::Object::FindObject("SceneLoaderThread");
    EXPECT_EQ(runner, nullptr) << "the runner object is switched off between switches";
    // FindObject gives null for the switched-off runner, but the loader still reaches it and it
    // survives scene changes.
    EXPECT_TRUE(SceneLoader::Thread().object()->persistent());
}

TEST_F(SceneLoaderTest, SecondRequestDuringASwitchIsDropped) {
    SceneLoader::ChangeScene("StageSelect", &effect);
    // The three requests vary in method and effect, and the last has none: even the immediate kind
    // may not cut into a running switch.
    SceneLoader::ChangeScene("Title", &effect);
    SceneLoader::OutScene("Title", &effect);
    SceneLoader::ChangeScene("Title", nullptr);
    Frames(10);
    EXPECT_EQ(engine.scenes().activeSceneName(), "StageSelect");
    // The requests share one effect, so an accepted one would have added a second start entry.
    EXPECT_EQ(std::count(effect.calls.begin(), effect.calls.end(), "Start@Title"), 1);
}

TEST_F(SceneLoaderTest, OutSceneOnlyCoversAndLeavesTheRestToTheNewScene) {
    SceneLoader::OutScene(3, &effect);
    // Six frames are well past the two needed to cover, so a stray Idle, In or End would be in the
    // list by now.
    Frames(6);
    EXPECT_EQ(effect.calls, (std::vector<std::string>{"Start@Title", "Out@Title", "Out@Title"}));
    EXPECT_EQ(engine.scenes().activeSceneName(), "StageSelect");
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneLoaderTest, FirstSceneStartsCoveredAndIsNotRefusedWhileBusy) {
    SceneLoader::ChangeScene("StageSelect", &effect);
    ScriptedEffect other(engine);
    SceneLoader::FirstScene("Title", &other);
    // The first call arrives inside FirstScene although a switch is running, and the active scene
    // is still Title because no frame has run.
    EXPECT_EQ(other.calls, (std::vector<std::string>{"First@Title"}));
}

TEST_F(SceneLoaderTest, AsyncChangeHoldsTheLoadUntilCoveredThenActivates) {
    effect.framesToCover = 3;
    SceneLoader::ChangeSceneAsync("StageSelect", &effect);
    Frames(12);
    // Covering takes three Out calls here. Idle is then seen once under Title and once under
    // StageSelect: the prepared scene becomes active between the two, and uncovering waits for it.
    EXPECT_EQ(effect.calls, (std::vector<std::string>{"Start@Title", "Out@Title", "Out@Title", "Out@Title",
                                                      "Idle@Title", "Idle@StageSelect", "In@StageSelect",
                                                      "In@StageSelect", "End@StageSelect"}));
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneLoaderTest, AsyncFirstSceneAndOutScene) {
    SceneLoader::FirstSceneAsync("StageSelect", &effect);
    Frames(8);
    EXPECT_EQ(effect.calls.front(), "First@Title");
    EXPECT_EQ(effect.calls.back(), "End@StageSelect");
    // A new effect, because the first has used up its step counters and its list already holds the
    // earlier calls.
    ScriptedEffect out(engine);
    SceneLoader::OutSceneAsync("Title", &out);
    Frames(8);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Title");
    // This switch runs from StageSelect back to Title, so the last entry belongs to the new scene;
    // uncovering is left to it.
    EXPECT_EQ(out.calls.back(), "Idle@Title");
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST_F(SceneLoaderTest, WithoutAnEffectTheLoadIsImmediate) {
    SceneLoader::ChangeScene("StageSelect", nullptr);
    EXPECT_FALSE(SceneLoader::IsActive());
    Frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "StageSelect");
}

TEST_F(SceneLoaderTest, RetryReloadsTheSceneUnderItsOwnName) {
    // The Ref follows the old object. Since the reloaded scene creates one with the same name,
    // finding the name alone would not prove a reload.
    eng::Ref<eng::Object> manager(eng::Object::FindObject("TitleManager"));
    SceneLoader::ChangeScene(engine.scenes().activeSceneName(), &effect);
    Frames(10);
    EXPECT_FALSE(manager);
    EXPECT_NE(eng::Object::FindObject("TitleManager"), nullptr);
}

}  // namespace

namespace {

TEST(AppStartupTest, BootSceneComesFirstEvenWhenStartedElsewhere) {
    eng::Engine engine;
    std::vector<std::string> built;
    engine.scenes().Register("Boot", 0, [&] { built.push_back("Boot"); });
    engine.scenes().Register("Load", 1, [&] { built.push_back("Load"); });
    engine.scenes().Register("Game", 4, [&] { built.push_back("Game"); });
    engine.scenes().LoadSceneNow("Game");
    // Drops the entry made by loading Game, so the list holds what Run caused.
    built.clear();
    AppStartup::Run(engine.scenes());
    engine.Step(1.f / 30);
    // Game was active, so Boot is built first and Load follows, both within a single step.
    EXPECT_EQ(built, (std::vector<std::string>{"Boot", "Load"}));
    EXPECT_EQ(eng::Application::targetFrameRate(), 30);

    engine.scenes().LoadSceneNow("Boot");
    built.clear();
    AppStartup::Run(engine.scenes());
    engine.Step(1.f / 30);
    EXPECT_EQ(built, (std::vector<std::string>{"Load"})) << "already in the boot scene: only the load scene";
}

}  // namespace
