#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners a widget calls when something happens (a click, a new value, an edit's end).
template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Calls every listener in the order added; a listener added meanwhile waits for the next call.
    void Invoke(Args... args) const {
        std::vector<Listener> current = listeners_;
        for (const Listener& listener : current)
            if (listener) listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
