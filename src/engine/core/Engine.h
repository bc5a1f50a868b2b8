#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace eng {

class Component;
class Object;

// The running world: the objects of the current scene and the persistent ones, the component
// lifecycle, the routines and the scene switches. One frame (Step) runs in this order:
//   1. time advances, the frame count rises;                      5. systems of the AfterRoutines phase
//   (animation);
//   2. systems of the EarlyUpdate phase     6. LateUpdate of every active component;
//      (input routing, interface events);   7. systems of the AfterLateUpdate phase (triggers);
//   3. Start of components not started;     8. objects and components destroyed this frame go;
//   4. Update of every active component,    9. requested scene loads take effect, in order;
//      then the routines resume;           10. systems of the Render phase.
// Creating an Engine makes it the current one; the previous one comes back when it goes.
class Engine {
  public:
    enum class Phase { EarlyUpdate, AfterRoutines, AfterLateUpdate, Render };

    explicit Engine(Clock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame that lasted unscaledDelta seconds.
    void Step(float unscaledDelta);
    // Runs frames of the given length until the scaled or real seconds have passed.
    void Run(int frames, float unscaledDelta = 1.f / 30.f);
    void SetClock(Clock* clock);
    Clock& clock() { return *clock_; }

    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }

    // Tells every active component that the app went to the background or came back.
    void NotifyApplicationPause(bool paused);

    // Platform and engine systems hook into the frame here.
    int AddSystem(Phase phase, std::function<void()> system);
    void RemoveSystem(int handle);

    const PooledList<std::unique_ptr<Object>>& roots() const { return roots_; }
    int ObjectCount() const;
    int ComponentCount() const;

    // Scene builds and copies wake their components only once the whole hierarchy exists.
    void BeginBuild();
    void EndBuild();
    // Destroys every root that is not persistent, at once.
    void DestroySceneObjects();

  private:
    friend class Object;
    friend class Component;
    friend class SceneManager;

    void AddRoot(std::unique_ptr<Object> object);
    std::unique_ptr<Object> TakeRoot(Object* object);
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueStart(Component* component);
    void QueueWake(Object* object);
    void QueueDestroy(Object* object);
    void QueueDestroy(Component* component);
    bool building() const { return buildDepth_ > 0; }
    void RunStarts();
    void RunUpdates(bool late);
    void RunSystems(Phase phase);
    void FlushDestroyed();
    void TearDown(Object& object);
    void CompactRegistry();

    Engine* previous_ = nullptr;
    SteadyClock defaultClock_;
    Clock* clock_ = nullptr;
    double clockStart_ = 0.0;
    PooledList<std::unique_ptr<Object>> roots_;
    std::vector<Component*> registry_;
    bool registryHoles_ = false;
    // Inside a walk over the registry or the pending starts, which must not be compacted under it.
    int walking_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingWake_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int buildDepth_ = 0;
    std::map<int, std::pair<Phase, std::function<void()>>> systems_;
    int nextSystem_ = 1;
    RoutineScheduler routines_;
    SceneManager scenes_;
};

}  // namespace eng
