#pragma once
// Value tweens: a number, colour or vector from one value to another over a time, after a delay,
// along an ease curve, optionally looped, in game or real time.
//
//   Tween::Scale(panel, 1.0f, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f);
//   Tween::Value(obj, 0.0f, 1.0f, 0.3f).SetUnscaled().OnUpdate([&](float v) { group.alpha = v; })
//       .OnComplete([&] { Close(); });
//   Tween::Cancel(obj);
//
// Defaults: 1 s, exponential ease-out, no delay, no loop, game time. Tweens given an object stop,
// without further callbacks, when it is destroyed; pass nullptr for a tween that belongs to no
// object. Move, Scale and Rotate (and To with a getter) start from the object's value at the moment
// the tween starts, after its delay.
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweener.h"

namespace vk {

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <class T>
struct TweenValues {
    T from{};
    T to{};
    std::function<T()> get;      // optional: the start value, read when the tween starts
    std::function<void(T)> set;  // optional: where the value goes
    std::function<void(T)> onUpdate;
};

template <class T>
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::shared_ptr<TweenCore> core, std::shared_ptr<TweenValues<T>> values)
        : core_(std::move(core)), values_(std::move(values)) {}

    TweenHandle& SetEase(Ease ease) {
        if (core_) core_->ease = ease;
        return *this;
    }
    TweenHandle& SetTime(float seconds) {
        if (core_) core_->duration = seconds;
        return *this;
    }
    // Only before the tween has started.
    TweenHandle& SetDelay(float seconds) {
        if (core_ && !core_->started) core_->delay = core_->delayLeft = seconds > 0.0f ? seconds : 0.0f;
        return *this;
    }
    // count cycles in all (-1: for ever); a ping-pong cycle goes there and back.
    TweenHandle& SetLoop(LoopType type, int count = -1) {
        if (core_) {
            core_->loop = type;
            core_->cycles = count;
        }
        return *this;
    }
    TweenHandle& SetUnscaled(bool unscaled = true) {
        if (core_) core_->unscaled = unscaled;
        return *this;
    }
    TweenHandle& OnStart(std::function<void()> f) {
        if (core_) core_->onStart = std::move(f);
        return *this;
    }
    TweenHandle& OnUpdate(std::function<void(T)> f) {
        if (values_) values_->onUpdate = std::move(f);
        return *this;
    }
    TweenHandle& OnComplete(std::function<void()> f) {
        if (core_) core_->onComplete = std::move(f);
        return *this;
    }

    TweenId id() const { return core_ ? core_->id : 0; }
    bool IsActive() const { return core_ && !core_->finished; }
    void Cancel() {
        if (core_) core_->finished = core_->cancelled = true;
    }

private:
    std::shared_ptr<TweenCore> core_;
    std::shared_ptr<TweenValues<T>> values_;
};

namespace Tween {

// Builds and registers a tween with the current runtime's Tweener.
template <class T>
TweenHandle<T> Make(GameObject* target, std::shared_ptr<TweenValues<T>> values, float time) {
    auto core = std::make_shared<TweenCore>();
    core->bound = target != nullptr;
    if (target) core->target = target->ref();
    core->duration = time;
    core->apply = [values](float progress, int endpoint) {
        const T v = endpoint == 0   ? values->from
                    : endpoint == 1 ? values->to
                                    : TweenLerp(values->from, values->to, progress);
        if (values->set) values->set(v);
        if (values->onUpdate) values->onUpdate(v);
    };
    if (values->get) core->capture = [values] { values->from = values->get(); };
    Tweener::Current().Add(core);
    return TweenHandle<T>(std::move(core), std::move(values));
}

// A value handed to OnUpdate each frame.
TweenHandle<float> Value(GameObject* target, float from, float to, float time = 1.0f);
TweenHandle<Vector2> Value(GameObject* target, Vector2 from, Vector2 to, float time = 1.0f);
TweenHandle<vk::Color> Value(GameObject* target, vk::Color from, vk::Color to, float time = 1.0f);

// Any property through a getter (read when the tween starts) and a setter.
template <class T>
TweenHandle<T> To(GameObject* target, std::function<T()> get, std::function<void(T)> set, T to,
                  float time = 1.0f) {
    auto values = std::make_shared<TweenValues<T>>();
    values->to = to;
    values->get = std::move(get);
    values->set = std::move(set);
    return Make(target, std::move(values), time);
}

// The object's transform: world position, local position, local scale, local rotation in degrees
// (plain numbers: 350 → 10 turns back through 180, not forward through 360).
TweenHandle<Vector2> Move(GameObject* target, Vector2 to, float time = 1.0f);
TweenHandle<Vector2> MoveLocal(GameObject* target, Vector2 to, float time = 1.0f);
TweenHandle<Vector2> Scale(GameObject* target, Vector2 to, float time = 1.0f);
TweenHandle<Vector2> Scale(GameObject* target, float uniform, float time = 1.0f);
TweenHandle<float> Rotate(GameObject* target, float toDegrees, float time = 1.0f);

// Alpha and colour of whatever draws the object, through its accessors.
TweenHandle<float> Alpha(GameObject* target, std::function<float()> get, std::function<void(float)> set,
                         float to, float time = 1.0f);
TweenHandle<vk::Color> Color(GameObject* target, std::function<vk::Color()> get,
                             std::function<void(vk::Color)> set, vk::Color to, float time = 1.0f);

int Cancel(GameObject* target);
bool Cancel(TweenId id);
bool IsTweening(const GameObject* target);

}  // namespace Tween
}  // namespace vk
