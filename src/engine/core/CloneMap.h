#pragma once

#include <unordered_map>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class Object;

// The originals and their copies during Object::Instantiate, so copied components can point their
// references at the copies instead of the originals.
class CloneMap {
  public:
    void Add(const Object* original, Object* copy) { objects_[original] = copy; }
    void Add(const Component* original, Component* copy) { components_[original] = copy; }

    Object* Find(const Object* original) const {
        auto found = objects_.find(original);
        return found == objects_.end() ? nullptr : found->second;
    }
    Component* Find(const Component* original) const {
        auto found = components_.find(original);
        return found == components_.end() ? nullptr : found->second;
    }
    // Points ref at the copy when its target was copied too; otherwise leaves it.
    template <typename T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (Object* copy = Find(static_cast<const Object*>(target))) ref = Ref<T>(static_cast<T*>(copy));
        } else {
            if (Component* copy = Find(static_cast<const Component*>(target)))
                ref = Ref<T>(dynamic_cast<T*>(copy));
        }
    }
    template <typename T>
    void Remap(T*& pointer) const {
        if (!pointer) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (Object* copy = Find(static_cast<const Object*>(pointer))) pointer = static_cast<T*>(copy);
        } else {
            if (Component* copy = Find(static_cast<const Component*>(pointer)))
                pointer = dynamic_cast<T*>(copy);
        }
    }

  private:
    std::unordered_map<const Object*, Object*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace eng
