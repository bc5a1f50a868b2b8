#pragma once

#include <memory>

namespace eng {

// A weak reference to an engine object or component: it reads as null once its target is destroyed,
// so code holding it never touches freed memory.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            target_ = target;
            token_ = target->LifeToken();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : target_(other.Raw()), token_(other.Token()) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // For conversions and remapping only.
    T* Raw() const { return target_; }
    const std::weak_ptr<void>& Token() const { return token_; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace eng
