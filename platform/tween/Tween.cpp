/*
 * Provides ready-made tweens on top of Make and To. Value tweens carry both ends from the outset,
 * while transform tweens read their start through a getter when they begin. Each is already
 * registered with the current Tweener when its handle returns, so the handle's setters adjust a
 * live tween. Cancelling and querying go straight to that Tweener.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Transform.h"

namespace vk::Tween {
namespace {

// Leaves get and set empty: the start is not read again later, and the value reaches only the
// OnUpdate callback.
template <class T>
TweenHandle<T> FromTo(GameObject* target, T from, T to, float time) {
    auto values = std::make_shared<TweenValues<T>>();
    values->from = from;
    values->to = to;
    return Make(target, std::move(values), time);
}

// Getter and setter on the target's transform, through a handle so a stale tween cannot touch it.
template <class T, class Get, class Set>
TweenHandle<T> OnTransform(GameObject* target, T to, float time, Get get, Set set) {
    // The callbacks capture this handle by value instead of the raw pointer, as they run long
    // after this call returns.
    Ref<GameObject> ref = target ? target->ref() : Ref<GameObject>();
    return To<T>(
        target,
        [ref, get, to]() -> T {
            GameObject* g = ref.get();
            // If the object is gone, start and end become equal, so there is no motion.
            return g ? get(g->transform()) : to;
        },
        [ref, set](T v) {
            if (GameObject* g = ref.get()) set(g->transform(), v);
        },
        to, time);
}

}  // namespace

TweenHandle<float> Value(GameObject* target, float from, float to, float time) {
    return FromTo(target, from, to, time);
}
TweenHandle<Vector2> Value(GameObject* target, Vector2 from, Vector2 to, float time) {
    return FromTo(target, from, to, time);
}
// Written as vk::Color because inside this namespace plain Color names the tween function.
TweenHandle<vk::Color> Value(GameObject* target, vk::Color from, vk::Color to, float time) {
    return FromTo(target, from, to, time);
}

TweenHandle<Vector2> Move(GameObject* target, Vector2 to, float time) {
    return OnTransform(
        target, to, time, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector2 v) { t.SetPosition(v); });
}

TweenHandle<Vector2> MoveLocal(GameObject* target, Vector2 to, float time) {
    return OnTransform(
        target, to, time, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector2 v) { t.SetLocalPosition(v); });
}

TweenHandle<Vector2> Scale(GameObject* target, Vector2 to, float time) {
    return OnTransform(
        target, to, time, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector2 v) { t.SetLocalScale(v); });
}

TweenHandle<Vector2> Scale(GameObject* target, float uniform, float time) {
    return Scale(target, Vector2{uniform, uniform}, time);
}

TweenHandle<float> Rotate(GameObject* target, float toDegrees, float time) {
    return OnTransform(
        target, toDegrees, time, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, float v) { t.SetLocalRotation(v); });
}

// The target only ties the tween to an object's lifetime; whatever get and set capture must stay
// valid while the tween runs. An empty get leaves the start value at 0.
TweenHandle<float> Alpha(GameObject* target, std::function<float()> get, std::function<void(float)> set,
                         float to, float time) {
    return To<float>(target, std::move(get), std::move(set), to, time);
}

TweenHandle<vk::Color> Color(GameObject* target, std::function<vk::Color()> get,
                             std::function<void(vk::Color)> set, vk::Color to, float time) {
    return To<vk::Color>(target, std::move(get), std::move(set), to, time);
}

// Looks up the current Tweener at the time of the call, just as Make does when registering.
int Cancel(GameObject* target) {
    return Tweener::Current().Cancel(target);
}
bool Cancel(TweenId id) {
    return Tweener::Current().Cancel(id);
}
bool IsTweening(const GameObject* target) {
    return Tweener::Current().IsTweening(target);
}

}  // namespace vk::Tween
