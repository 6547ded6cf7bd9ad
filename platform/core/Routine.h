#pragma once
// Waiting routines: C++20 coroutines owned by a component and resumed by the runtime each frame,
// right after Update.
//
//   Routine Door::OpenSlowly() {
//       co_await Wait::Seconds(0.5f);           // game time (follows Time::timeScale)
//       co_await Wait::RealSeconds(1.0f);       // real time
//       co_await Wait::Frame();                 // the next frame
//       co_await Wait::Until([&] { return !panel; });
//       co_await OtherRoutine();                // runs it and waits for its end
//   }
//   StartRoutine(OpenSlowly());
//
// A routine stops when its component is destroyed, when the component's object is deactivated,
// or through RoutineHandle::Stop. Exceptions escaping a routine are logged and end it.
#include <coroutine>
#include <functional>
#include <memory>

namespace vk {

class Component;

// Shared between a running routine and the handles that watch it.
struct RoutineState {
    bool done = false;
    bool stopRequested = false;
};

enum class WaitKind { None, Frame, GameTime, RealTime, Predicate, Routine };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::function<bool()> predicate;
        std::shared_ptr<RoutineState> waitFor;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        // A child routine started with `co_await Child()` needs the same owner as its parent.
        std::weak_ptr<Component> owner;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // `co_await Child()` inside a routine: start the child on the same owner, wait for its end.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->done; }
    void Stop() {
        if (state_) state_->stopRequested = true;
    }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    // Awaiting a handle waits until that routine has finished or been stopped.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

namespace Wait {
struct Awaiter {
    WaitKind kind;
    double amount = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline Awaiter Frame() {
    return {WaitKind::Frame, 0.0, nullptr};
}
inline Awaiter Seconds(double s) {
    return {WaitKind::GameTime, s, nullptr};
}
inline Awaiter RealSeconds(double s) {
    return {WaitKind::RealTime, s, nullptr};
}
inline Awaiter Until(std::function<bool()> p) {
    return {WaitKind::Predicate, 0.0, std::move(p)};
}
inline Awaiter While(std::function<bool()> p) {
    return {WaitKind::Predicate, 0.0, [p = std::move(p)] { return !p(); }};
}
}  // namespace Wait

}  // namespace vk
