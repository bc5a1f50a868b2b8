#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace eng {

class Component;
class Object;
struct RoutineState;

// A resumable routine: a C++20 coroutine returning Routine, started on a host object
// (Component::StartRoutine or Routines::Start) and stepped once per frame by the engine, after every
// Update and before every LateUpdate. It runs at once up to its first co_await. Inside it:
//   co_await NextFrame();          resume in the next frame
//   co_await WaitGameSeconds(0.5f);        wait scaled game time (never ends while the time scale is 0)
//   co_await WaitGameSeconds(0.5f, held);  the same, not counting the frames where held() is true
//   co_await WaitRealSeconds(0.5f);        wait real (unscaled) time, which runs whatever the game does
// Every timed wait names its clock, so a wait that must stand still with the game cannot follow the
// wall clock by accident, nor the other way round.
//   co_await Until(pred);          resume on the first later frame where pred() is true
//   co_await While(pred);          resume on the first later frame where pred() is false
//   co_await OtherRoutine();       run another routine on the same host and wait for its end
//   co_await handle;               wait for a routine started elsewhere
// A routine stops when its host object is destroyed or deactivated, when the component that started it
// is destroyed, or when it is stopped by hand; stopping destroys its frame, so its locals are released.
// It does not come back when the host is activated again.
class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await on a routine: run it nested on the awaiting routine's host.
    struct NestedAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return !child->valid(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{this}; }
    NestedAwaiter operator co_await() & { return NestedAwaiter{this}; }

  private:
    Handle handle_;
};

// A weak handle on a started routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    bool valid() const { return !state_.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

  private:
    std::weak_ptr<RoutineState> state_;
};

// What a suspended routine waits for; checked once per frame.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Condition, Routine };
    Kind kind = Kind::None;
    int suspendFrame = 0;
    double deadline = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> target;
};

// Book-keeping of one started routine.
struct RoutineState {
    Routine::Handle handle;
    RoutineWait wait;
    std::weak_ptr<void> hostToken;
    Object* host = nullptr;
    std::weak_ptr<void> ownerToken;  // the starting component, if any
    bool hasOwner = false;
    std::weak_ptr<RoutineState> parent;   // set for nested routines
    std::shared_ptr<RoutineState> child;  // the nested routine it waits on
    bool running = false;                 // inside resume() right now
    bool done = false;
    bool stopped = false;
    bool failed = false;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits scaled game time: it stands still while the time scale is 0 and, when given `held`, on every
// frame where held() is true (a paused game, an open dialog).
struct WaitGameSeconds {
    float seconds;
    std::function<bool()> held;
    explicit WaitGameSeconds(float value) : seconds(value) {}
    WaitGameSeconds(float value, std::function<bool()> heldWhen)
        : seconds(value), held(std::move(heldWhen)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits real time: the engine's clock, unscaled and never held.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float value) : seconds(value) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct While {
    std::function<bool()> condition;
    explicit While(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace eng
