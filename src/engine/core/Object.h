#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;

// A scene object: a name, a tag, a place in the parent/child hierarchy, a transform, an active flag and
// the components that give it behaviour. Objects are created with Object::Create (or copied with
// Instantiate) and owned by their parent, or by the scene when they are roots; Destroy removes them at
// the end of the frame.
class Object {
  public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects live in the engine's block pool (see BlockPool).
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BlockPool::Release(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* memory, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }

    // A new root object in the current scene, or a child of parent.
    static Object* Create(std::string name, Object* parent = nullptr);
    // A deep copy of original (children and components), placed under parent (or as a root).
    static Object* Instantiate(const Object& original, Object* parent = nullptr);
    // Marks the object (and its children) for destruction at the end of the frame.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* object);
    // The first active object along a path of names from a root ("Root/Child/Grandchild").
    static Object* FindObject(std::string_view path);
    // Active objects with that tag.
    static std::vector<Object*> FindWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool persistent() const;
    bool destroyPending() const { return destroyPending_; }

    Object* parent() const { return parent_; }
    // Re-parents; with keepWorld the world position, rotation and scale stay where they are.
    void SetParent(Object* parent, bool keepWorld = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    const PooledList<std::unique_ptr<Object>>& children() const { return children_; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Object* root();
    // A direct child by name, or a path "A/B/C" of nested children.
    Object* Find(std::string_view path) const;
    // The path of names from the root, "Root/Child/Grandchild".
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }
    // Searches this object and then its descendants, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* at = this; at; at = at->parent_) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const PooledList<std::unique_ptr<Component>>& components() const { return components_; }

    // Starts a routine hosted by this object (see Routine).
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    const std::shared_ptr<void>& LifeToken() const { return token_; }

  private:
    friend class Engine;
    friend class RoutineScheduler;
    friend class Component;
    explicit Object(std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void WakeComponents();
    void DisableComponents();
    std::unique_ptr<Object> Detach();
    std::unique_ptr<Object> CopyTree(class CloneMap& map) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    Object* parent_ = nullptr;
    PooledList<std::unique_ptr<Object>> children_;
    PooledList<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyPending_ = false;
    int hostedRoutines_ = 0;
    Engine* engine_ = nullptr;
    std::shared_ptr<void> token_ = std::allocate_shared<char>(BlockPool::Allocator<char>(), 0);
};

}  // namespace eng
