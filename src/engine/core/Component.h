#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class CloneMap;
class Object;
class Transform;

// A behaviour attached to an object. The engine calls its hooks in this order:
//   Awake       once, when the object is first active in the hierarchy (at once for an active object,
//               after the whole hierarchy exists for scene builds and copies);
//   OnEnable    each time it becomes enabled and active in the hierarchy (right after Awake the first time);
//   Start       once, before its first Update, at the start of the next update phase;
//   Update      every frame while enabled and active;
//   LateUpdate  every frame after every Update and after routines have been resumed;
//   OnDisable   each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy   once, when it or its object is destroyed at the end of the frame (only if it was awake).
class Component {
  public:
    Component() = default;
    // A copy starts detached and not yet awake; only the enabled flag carries over.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Components live in the engine's block pool (see BlockPool); over-aligned ones on the heap.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BlockPool::Release(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* memory, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }

    Object* object() const { return object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine hosted by this component's object; it stops when this component is destroyed or
    // its object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A copy of this component for Object::Instantiate; Clonable<T> provides it.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a copy: point references into the copied hierarchy at the copies.
    virtual void OnCloned(const CloneMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back to the foreground (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Called by the physics system for trigger volumes.
    virtual void OnTriggerEnter(Object* /*other*/) {}
    virtual void OnTriggerExit(Object* /*other*/) {}

    const std::shared_ptr<void>& LifeToken() const { return token_; }

  private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    int registryIndex_ = -1;
    std::shared_ptr<void> token_ = std::allocate_shared<char>(BlockPool::Allocator<char>(), 0);
};

// Gives a component type a copy for Object::Instantiate through its copy constructor.
template <typename Derived, typename Base = Component>
class Clonable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
