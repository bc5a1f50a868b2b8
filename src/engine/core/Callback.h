#pragma once

#include <functional>

namespace eng {

// Button handlers and completion actions: no argument, or one argument.
using Action = std::function<void()>;
template <typename T>
using Action1 = std::function<void(T)>;
template <typename T>
using Func = std::function<T()>;

// Calls the action when it is set.
inline void Invoke(const Action& action) {
    if (action) action();
}
template <typename T, typename U>
void Invoke(const Action1<T>& action, U&& value) {
    if (action) action(std::forward<U>(value));
}

}  // namespace eng
