/*
 * Drives an Engine through deferred, immediate and asynchronous scene loads and checks which
 * objects, names and callbacks are left afterwards. The fixture registers three builders that log
 * their scene in a shared list and create a marker object, so Object::FindObject tells what still
 * stands. A deferred or asynchronous request takes effect only inside engine.Step, so a frame must
 * run before its result is checked, while LoadSceneNow has acted by the time it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"

using eng::Engine;
using eng::Object;

namespace {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("Boot", 0, [this] {
            built.push_back("Boot");
            Object* manager = Object::Create("MainManager");
            // Of the three marker objects only this one is persistent, so it has to outlive later
            // loads, while LoadManager and GameController go with their scenes.
            Object::DontDestroyOnLoad(manager);
        });
        engine.scenes().Register("Load", 1, [this] {
            built.push_back("Load");
            Object::Create("LoadManager");
        });
        // Index 5 leaves a gap after 1, so a build index can't be mistaken for a place in the
        // order of registration.
        engine.scenes().Register("Game", 5, [this] {
            built.push_back("Game");
            Object::Create("GameController");
        });
    }
    Engine engine;
    std::vector<std::string> built;
};

TEST_F(SceneTest, LoadsTakeEffectAtFrameEndInRequestOrder) {
    EXPECT_TRUE(engine.scenes().LoadScene(0));
    EXPECT_TRUE(engine.scenes().LoadScene(1));
    EXPECT_TRUE(built.empty());
    engine.Step(1.f / 30);
    // Both requests run within the one step: the second neither replaces the first nor waits for
    // another frame.
    EXPECT_EQ(built, (std::vector<std::string>{"Boot", "Load"}));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Load");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_NE(Object::FindObject("MainManager"), nullptr) << "persistent object survives";
    EXPECT_NE(Object::FindObject("LoadManager"), nullptr);
}

TEST_F(SceneTest, SwitchReplacesSceneObjectsAndKeepsPersistentOnes) {
    engine.scenes().LoadSceneNow("Boot");
    engine.scenes().LoadSceneNow("Load");
    Object* loose = Object::Create("Loose");
    // A Ref tests false once its object is destroyed. The raw pointer can't show that, since it
    // would dangle after the switch.
    eng::Ref<Object> looseRef(loose);
    eng::Ref<Object> manager(Object::FindObject("MainManager"));
    engine.scenes().LoadScene("Game");
    engine.Step(1.f / 30);
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(Object::FindObject("LoadManager"), nullptr);
    EXPECT_TRUE(manager);
    EXPECT_NE(Object::FindObject("GameController"), nullptr);
    // Reloading the active scene by its own name builds it afresh.
    eng::Ref<Object> controller(Object::FindObject("GameController"));
    engine.scenes().LoadScene(engine.scenes().activeSceneName());
    engine.Step(1.f / 30);
    EXPECT_FALSE(controller);
    EXPECT_NE(Object::FindObject("GameController"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    engine.scenes().LoadSceneNow("Load");
    auto operation = engine.scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(operation);
    // Cleared before the first step, so the load can't activate. Five steps give progress time to
    // creep past 0.9 if the hold failed; once the flag is set again, a single step finishes the
    // load.
    operation->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(operation->progress(), 0.f);
    for (int i = 0; i < 5; ++i) engine.Step(1.f / 30);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(engine.scenes().activeSceneName(), "Load");
    operation->allowSceneActivation = true;
    engine.Step(1.f / 30);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
}

TEST_F(SceneTest, UnknownScenesAreReportedAndChangeNothing) {
    eng::LogCapture log;
    engine.scenes().LoadSceneNow("Load");
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(engine.scenes().LoadScene(42));
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    // A refused request must leave nothing queued, so a frame runs before the active scene is
    // checked.
    engine.Step(1.f / 30);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Load");
    EXPECT_NE(Object::FindObject("LoadManager"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"Nowhere\""));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "build index 42"));
}

TEST_F(SceneTest, LoadedListenersHearEachActivation) {
    std::vector<std::string> heard;
    engine.scenes().AddLoadedListener(
        [&](const std::string& name, int index) { heard.push_back(name + ":" + std::to_string(index)); });
    engine.scenes().LoadScene(1);
    engine.scenes().LoadScene("Game");
    engine.Step(1.f / 30);
    EXPECT_EQ(heard, (std::vector<std::string>{"Load:1", "Game:5"}));
}

}  // namespace

namespace {

// Counts its updates.
class Ticker : public eng::Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Loads a scene at once from its first update.
class LoaderNow : public eng::Component {
  public:
    void Update() override {
        // The load runs in the middle of the engine's update pass and the flag is written after it
        // returns, so this component must survive the load, which takes a persistent owner.
        if (!loaded) eng::Engine::Current()->scenes().LoadSceneNow("Game");
        loaded = true;
    }
    bool loaded = false;
};

}  // namespace

TEST_F(SceneTest, ASceneLoadedFromAnUpdateLeavesTheRestOfThatFramesUpdatesInPlace) {
    engine.scenes().LoadSceneNow("Load");
    // The loader is listed first, the scene's components next and another persistent one last, so
    // the load frees places between the two.
    Object* keeper = Object::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    keeper->AddComponent<LoaderNow>();
    for (int i = 0; i < 3; ++i) Object::Create("Scenery")->AddComponent<Ticker>();
    Object* watcher = Object::Create("Watcher");
    Object::DontDestroyOnLoad(watcher);
    eng::Ref<Ticker> after(watcher->AddComponent<Ticker>());
    engine.Step(1.f / 30);
    engine.Step(1.f / 30);
    ASSERT_TRUE(after);
    // Step one updates the loader, loses the three scenery tickers and must still reach the
    // watcher; step two adds the second tick. A pass that lost its place when the list shrank
    // would leave 1, and one that started over could give 3.
    EXPECT_EQ(after->ticks, 2) << "every frame updates a persistent component once, the loading one too";
    EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
}
