/*
 * Drives the frame: Step runs systems, component hooks and routines, then frees what was destroyed
 * and switches scenes. Roots own the objects, while registry_ and the queues only refer to
 * components and objects. Hooks may create or destroy things in the middle of a walk, so
 * destruction is queued until FlushDestroyed, and a component that goes away leaves a null slot in
 * registry_ until CompactRegistry runs outside any walk.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Clock* clock) : clock_(clock ? clock : &defaultClock_), scenes_(*this) {
    // Engines nest like a stack through previous_, so they must be destroyed in the reverse order
    // of their creation.
    previous_ = current;
    current = this;
    Time::Reset();
    Input::Reset();
    clockStart_ = clock_->Now();
}

Engine::~Engine() {
    routines_.StopAll();
    for (auto& root : roots_) TearDown(*root);
    // Must happen while registry_ is alive: component destructors call Unregister, and registry_,
    // declared after roots_, would be destroyed before it.
    roots_.clear();
    current = previous_;
}

Engine* Engine::Current() {
    return current;
}

void Engine::SetClock(Clock* clock) {
    // Keeps the elapsed time continuous across the change. With 12 seconds elapsed and a new clock
    // reading 3, clockStart_ becomes -9, and 3 - (-9) is 12 again.
    double elapsed = clock_->Now() - clockStart_;
    clock_ = clock ? clock : &defaultClock_;
    clockStart_ = clock_->Now() - elapsed;
}

void Engine::Step(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta, clock_->Now() - clockStart_);
    RunSystems(Phase::EarlyUpdate);
    RunStarts();
    RunUpdates(false);
    routines_.Step();
    RunSystems(Phase::AfterRoutines);
    RunUpdates(true);
    RunSystems(Phase::AfterLateUpdate);
    FlushDestroyed();
    // Comes after the flush and before Render, so a scene that takes over here is already in place
    // for this frame's Render systems.
    scenes_.ApplyPending();
    RunSystems(Phase::Render);
    CompactRegistry();
    // Last, so that every phase of the frame sees the same down and up flags.
    Input::EndFrame();
}

void Engine::Run(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::NotifyApplicationPause(bool paused) {
    ++walking_;
    size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = registry_[i];
        if (component && component->isActiveAndEnabled()) component->OnApplicationPause(paused);
    }
    --walking_;
}

int Engine::AddSystem(Phase phase, std::function<void()> system) {
    systems_.emplace(nextSystem_, std::make_pair(phase, std::move(system)));
    return nextSystem_++;
}

void Engine::RemoveSystem(int handle) {
    systems_.erase(handle);
}

void Engine::RunSystems(Phase phase) {
    // Copied before any is called, so a system may add or remove systems without disturbing the
    // loop; one removed meanwhile still runs in this pass. The map is sorted by handle, so systems
    // run in the order they were added.
    std::vector<std::function<void()>> due;
    for (auto& [handle, entry] : systems_) {
        if (entry.first == phase) due.push_back(entry.second);
    }
    for (auto& system : due) system();
}

void Engine::RunStarts() {
    // Starts may add components; those started here too.
    ++walking_;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i].Get();
        if (!component || component->started_ || component->destroyed_) continue;
        // Stays queued, and starts in the first frame that finds it active and enabled.
        if (!component->isActiveAndEnabled()) continue;
        // Set before the call, so a duplicate entry further on is skipped.
        component->started_ = true;
        component->Start();
    }
    --walking_;
    std::erase_if(pendingStart_, [](const Ref<Component>& ref) {
        Component* component = ref.Get();
        return !component || component->started_ || component->destroyed_;
    });
}

void Engine::RunUpdates(bool late) {
    ++walking_;
    // Walks by index up to the size at the start: hooks may append to registry_ and move its
    // storage, and what they add waits for a later frame.
    size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = registry_[i];
        if (!component || !component->started_ || component->destroyed_) continue;
        if (!component->enabled_ || !component->object_->activeInHierarchy_) continue;
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
    }
    --walking_;
}

void Engine::Register(Component* component) {
    component->registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(component);
}

void Engine::Unregister(Component* component) {
    int index = component->registryIndex_;
    // An index of -1 means not registered. The slot is cleared rather than erased, so the indices
    // of the others and a running walk stay valid.
    if (index >= 0 && index < static_cast<int>(registry_.size()) && registry_[index] == component) {
        registry_[index] = nullptr;
        registryHoles_ = true;
    }
    component->registryIndex_ = -1;
}

void Engine::CompactRegistry() {
    if (!registryHoles_) return;
    std::erase(registry_, nullptr);
    // Closing holes moves later entries: from A, null, C, the index of C changes from 2 to 1.
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = static_cast<int>(i);
    registryHoles_ = false;
}

void Engine::QueueStart(Component* component) {
    pendingStart_.emplace_back(component);
}
void Engine::QueueWake(Object* object) {
    pendingWake_.emplace_back(object);
}

void Engine::QueueDestroy(Object* object) {
    destroyQueue_.emplace_back(object);
}
void Engine::QueueDestroy(Component* component) {
    componentDestroyQueue_.emplace_back(component);
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (buildDepth_ == 0) return;
    // Builds nest; only the outermost end wakes the objects.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Object>> wake;
    // Taken out first, because waking can run hooks that build more objects and queue them in
    // pendingWake_ during the loop.
    wake.swap(pendingWake_);
    for (auto& ref : wake) {
        Object* object = ref.Get();
        if (object && object->activeInHierarchy_) object->WakeComponents();
    }
    // The next build reuses the storage instead of growing a new list from nothing.
    wake.clear();
    if (pendingWake_.empty()) pendingWake_.swap(wake);
}

void Engine::AddRoot(std::unique_ptr<Object> object) {
    roots_.push_back(std::move(object));
}

std::unique_ptr<Object> Engine::TakeRoot(Object* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<Object> taken = std::move(*it);
            roots_.erase(it);
            return taken;
        }
    }
    return nullptr;
}

// Runs the farewell hooks from parent to children without freeing anything; the caller releases
// the objects afterwards. Components that were never awake get no OnDestroy but are still marked
// destroyed.
void Engine::TearDown(Object& object) {
    object.DisableComponents();
    for (auto& component : object.components_) {
        if (component->awake_ && !component->destroyed_) {
            component->destroyed_ = true;
            component->OnDestroy();
        }
        component->destroyed_ = true;
    }
    if (object.hostedRoutines_ > 0) routines_.StopAllOf(&object);
    for (auto& child : object.children_) TearDown(*child);
}

void Engine::FlushDestroyed() {
    std::vector<Ref<Component>> components;
    // Component destroys queued by the hooks below land in the emptied queue and wait for the next
    // flush.
    components.swap(componentDestroyQueue_);
    for (auto& ref : components) {
        Component* component = ref.Get();
        // Null when the component is already gone, for example when it was queued twice.
        if (!component) continue;
        Object* owner = component->object_;
        if (component->enabledCalled_) {
            component->enabledCalled_ = false;
            component->OnDisable();
        }
        if (component->awake_) component->OnDestroy();
        routines_.StopAllOwnedBy(component);
        // Erasing the owning pointer deletes the component, so it must not be used after this.
        std::erase_if(owner->components_,
                      [component](const auto& owned) { return owned.get() == component; });
    }
    // Destroying may queue more destroys (OnDestroy handlers); run until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects) {
            Object* object = ref.Get();
            // A child queued after its parent has already gone with it.
            if (!object) continue;
            TearDown(*object);
            std::unique_ptr<Object> owned = object->Detach();
            owned.reset();
        }
    }
}

void Engine::DestroySceneObjects() {
    PooledList<std::unique_ptr<Object>> leaving;
    PooledList<std::unique_ptr<Object>> staying;
    for (auto& root : roots_) {
        (root->persistent_ ? staying : leaving).push_back(std::move(root));
    }
    // Replaced before the teardown, so hooks see only the staying roots, and a root they add is
    // not destroyed with the old scene.
    roots_ = std::move(staying);
    for (auto& root : leaving) TearDown(*root);
    leaving.clear();
    // A scene's worth of freed components would otherwise stay listed until the next frame's end.
    if (walking_ == 0) {
        // Drops only entries whose component is gone; living ones still waiting for Start remain.
        std::erase_if(pendingStart_, [](const Ref<Component>& ref) { return !ref.Get(); });
        CompactRegistry();
    }
}

int Engine::ObjectCount() const {
    int count = 0;
    // An explicit stack instead of recursion, so a deep hierarchy cannot exhaust the call stack.
    std::vector<const Object*> stack;
    for (const auto& root : roots_) stack.push_back(root.get());
    while (!stack.empty()) {
        const Object* object = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& child : object->children()) stack.push_back(child.get());
    }
    return count;
}

int Engine::ComponentCount() const {
    // Null slots left by Unregister are not counted.
    return static_cast<int>(
        std::count_if(registry_.begin(), registry_.end(), [](Component* c) { return c; }));
}

}  // namespace eng
