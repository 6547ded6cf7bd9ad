/*
 * Records in a suspended routine's promise what it waits for: a point in time, a predicate or
 * another routine's state. Awaiting a Routine also starts it as a child through the current
 * Runtime, under the same owner as its parent.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace vk {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type; the handlers log it and let it go no further.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    auto owner = parent.promise().owner.lock();
    parent.promise().wait = WaitKind::Routine;
    // With the owner gone no child is started, and this object keeps its coroutine frame.
    if (!owner) {
        parent.promise().waitFor = nullptr;
        return;
    }
    // The move hands over the child's frame; the parent keeps only its state to wait on.
    RoutineHandle child = Runtime::Current().StartRoutine(*owner, std::move(*this));
    parent.promise().waitFor = child.state();
}

void RoutineHandle::await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Routine;
    h.promise().waitFor = state_;
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    const TimeState& t = Runtime::Current().time();
    switch (kind) {
        case WaitKind::GameTime:
            // The deadline is absolute: at time 10 a wait of 2 stores 12.
            p.until = t.time + amount;
            break;
        case WaitKind::RealTime:
            p.until = t.realtime + amount;
            break;
        case WaitKind::Predicate:
            p.predicate = predicate;
            break;
        default:
            break;
    }
}

}  // namespace vk
