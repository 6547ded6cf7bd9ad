#pragma once
// Runs the value tweens of a runtime, once a frame after Update and the routines. A tween made
// during a frame shows its start value in that frame (unless it waits for a delay) and its time
// counts from the next frame; one made between frames counts the next frame in full. Game tweens
// follow the time scale; unscaled ones use real time.
//
// Register it with the runtime at start-up: the runtime must not gain subsystems while it is
// running their hooks, and the first tween otherwise adds it on demand.
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/tween/TweenCore.h"

namespace vk {

class Runtime;

class Tweener : public Subsystem {
public:
    Tweener() = default;
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The tweener of the current runtime (added if it has none).
    static Tweener& Current();

    // Takes a configured tween; it starts running at the next frame step.
    TweenId Add(std::shared_ptr<TweenCore> tween);

    // Cancelled tweens call no further callbacks, completion included.
    bool Cancel(TweenId id);
    int Cancel(const GameObject* target);  // every tween bound to the object; returns how many
    void CancelAll();

    bool IsActive(TweenId id) const;
    bool IsTweening(const GameObject* target) const;
    size_t ActiveCount() const;

    void BeginFrame() override;
    void Frame(float dt, float unscaledDt) override;
    void EndFrame() override;

private:
    static void Step(TweenCore& t, float dt);
    template <class F>
    void ForEachLive(F&& f) const;

    std::vector<std::shared_ptr<TweenCore>> active_;
    std::vector<std::shared_ptr<TweenCore>> pending_;  // added since the last frame step
    TweenId nextId_ = 1;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
};

}  // namespace vk
