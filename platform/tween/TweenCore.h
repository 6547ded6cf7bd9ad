#pragma once
// The untyped state of one running tween, shared by the Tweener that runs it and the handles that
// configure it. Game code uses TweenHandle (Tween.h) instead.
#include <cstdint>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace vk {

using TweenId = std::uint64_t;

enum class LoopType {
    None,
    Restart,   // each cycle runs from the start value to the end value again
    PingPong,  // a cycle goes to the end value and back
};

struct TweenCore {
    TweenId id = 0;
    Ref<GameObject> target;  // when bound, the tween ends silently once the target is destroyed
    bool bound = false;

    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    int cycles = 1;  // -1: for ever
    bool unscaled = false;

    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> capture;  // reads the start value off the target when the tween starts
    // Applies progress (the eased time); endpoint 0 or 1 asks for the exact start or end value.
    std::function<void(float progress, int endpoint)> apply;

    // Run state, kept by the Tweener.
    float delayLeft = 0.0f;
    double elapsed = 0.0;  // seconds into the current leg
    long long legsDone = 0;
    bool started = false;
    bool finished = false;
    bool cancelled = false;
    std::uint64_t createdFrame = 0;
    bool createdDuringFrame = false;
};

}  // namespace vk
