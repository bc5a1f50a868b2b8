/*
 * Pins down the order in which the engine calls component hooks. Recorder components append
 * labelled entries to one shared list, which the tests compare with the full expected sequence, so
 * an extra or missing call fails too. Adding a component to an active object runs Awake and
 * OnEnable at once, while Start and the updates wait for Engine::Step. BeginBuild and EndBuild put
 * a bracket around construction that holds Awake back. Object::Create takes no engine argument and
 * works on the current one, so an Engine has to exist first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

using eng::Component;
using eng::Engine;
using eng::Object;

namespace {

// Kept outside the recorders so that entries from OnDisable and OnDestroy can still be read once
// the recorder itself is gone.
std::vector<std::string> calls;

// Writes every hook it receives into `calls`, prefixed with its label.
class Recorder : public eng::Clonable<Recorder> {
  public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { calls.push_back(label_ + "." + hook); }
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The list is global and the fixture's engine is destroyed only after a test body ends, so
    // hooks from that teardown may still be in it when the next test starts.
    void SetUp() override { calls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInDocumentedOrderOverFrames) {
    Object* object = Object::Create("A");
    object->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step(1.f / 30);
    engine.Step(1.f / 30);
    Object::Destroy(object);
    EXPECT_NE(Object::FindObject("A"), nullptr) << "destroy waits for the end of the frame";
    // The object marked for destruction still gets a full Update and LateUpdate in this step;
    // OnDisable and OnDestroy follow at its end.
    engine.Step(1.f / 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate",
                                               "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(Object::FindObject("A"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    Object* parent = Object::Create("Parent");
    parent->SetActive(false);
    Object* child = Object::Create("Child", parent);
    // Under an inactive parent even Awake is held back, although the child's own active flag is
    // set.
    child->AddComponent<Recorder>("c");
    engine.Step(1.f / 30);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Switching off and on again before any step repeats OnDisable and OnEnable but not Awake.
    // Start still comes only with the first step, and once.
    parent->SetActive(false);
    parent->SetActive(true);
    engine.Step(1.f / 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                               "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledOrUpdated) {
    Object* object = Object::Create("A");
    // Without the build, AddComponent would run OnEnable at once, before SetEnabled(false) could
    // prevent it.
    engine.BeginBuild();
    auto* recorder = object->AddComponent<Recorder>("a");
    recorder->SetEnabled(false);
    engine.EndBuild();
    engine.Step(1.f / 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
    // Enabling later adds OnEnable and the first Start, with no second Awake.
    recorder->SetEnabled(true);
    engine.Step(1.f / 30);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilTheHierarchyExists) {
    // A component looking for a child in Awake finds it when created inside a build.
    struct FindsChild : Component {
        bool found = false;
        void Awake() override { found = object()->Find("Child") != nullptr; }
    };
    // Outside a build Awake would run inside AddComponent, before "Child" is created two lines
    // further down, and found would stay false.
    engine.BeginBuild();
    Object* parent = Object::Create("Parent");
    auto* finder = parent->AddComponent<FindsChild>();
    Object::Create("Child", parent);
    engine.EndBuild();
    EXPECT_TRUE(finder->found);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesObject) {
    Object* object = Object::Create("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    engine.Step(1.f / 30);
    calls.clear();
    Object::Destroy(recorder);
    // The component is hidden from lookup as soon as it is destroyed, though its closing hooks
    // wait for the next step.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    engine.Step(1.f / 30);
    // Unlike a component whose whole object is destroyed, one destroyed by itself gets no further
    // Update before OnDisable.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_NE(Object::FindObject("A"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Without this guard the second step would add another recorder and its Awake and
            // OnEnable would spoil the expected list.
            if (spawned) return;
            spawned = true;
            object()->AddComponent<Recorder>("late");
        }
    };
    Object* object = Object::Create("A");
    object->AddComponent<Spawner>();
    engine.Step(1.f / 30);
    // The new component is awake and enabled, but not started or updated in the frame it was added.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    engine.Step(1.f / 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

TEST_F(LifecycleTest, EngineShutdownDestroysEverything) {
    {
        // While it lives, the inner engine is the current one, so Object::Create places "A" there.
        // Its destructor also destroys objects marked DontDestroyOnLoad and makes the outer engine
        // current again. No step is run, hence no Start in the list.
        Engine inner;
        Object* object = Object::Create("A");
        object->AddComponent<Recorder>("a");
        Object::DontDestroyOnLoad(object);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(Engine::Current(), &engine);
}

}  // namespace

namespace {

TEST(ApplicationPauseTest, ReachesActiveEnabledComponentsOnly) {
    eng::Engine engine;
    struct Listener : eng::Component {
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    auto* awake = eng::Object::Create("Awake")->AddComponent<Listener>();
    eng::Object* sleeping = eng::Object::Create("Sleeping");
    auto* hidden = sleeping->AddComponent<Listener>();
    // The listener was awake and enabled before this, so being left out depends on the object's
    // state when the notice is sent, not on how the component began.
    sleeping->SetActive(false);
    auto* disabled = eng::Object::Create("Disabled")->AddComponent<Listener>();
    disabled->SetEnabled(false);
    engine.NotifyApplicationPause(true);
    engine.NotifyApplicationPause(false);
    EXPECT_EQ(awake->heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden->heard.empty());
    EXPECT_TRUE(disabled->heard.empty());
}

}  // namespace
