/*
 * Advances value tweens frame by frame. New tweens collect in pending_ and are merged into active_
 * at the start of Frame, which steps each one and then drops the finished ones. Cancelling only
 * sets flags on the shared TweenCore, so it works from inside a callback while Frame is walking
 * the list. BeginFrame must run before the frame's tweens are made, because frame_ and inFrame_
 * decide whether a tween's first step gets zero time or the full delta.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace vk {

Tweener::~Tweener() {
    CancelAll();
}

Tweener& Tweener::Current() {
    return Runtime::Current().GetOrAdd<Tweener>();
}

TweenId Tweener::Add(std::shared_ptr<TweenCore> tween) {
    tween->id = nextId_++;
    tween->delayLeft = std::max(0.0f, tween->delay);
    tween->createdFrame = frame_;
    tween->createdDuringFrame = inFrame_;
    pending_.push_back(tween);
    return tween->id;
}

// Visits unfinished tweens in both lists, so one added a moment ago can already be found or
// cancelled. The method is const, yet f gets a mutable TweenCore, because constness stops at the
// shared_ptr.
template <class F>
void Tweener::ForEachLive(F&& f) const {
    for (const auto* list : {&active_, &pending_})
        for (const auto& t : *list)
            if (!t->finished) f(*t);
}

bool Tweener::Cancel(TweenId id) {
    bool found = false;
    ForEachLive([&](TweenCore& t) {
        if (t.id != id) return;
        t.finished = t.cancelled = true;
        found = true;
    });
    return found;
}

int Tweener::Cancel(const GameObject* target) {
    // The target of a bound tween can read as null once its object is gone, so a null argument
    // must not get as far as the comparison.
    if (!target) return 0;
    int count = 0;
    ForEachLive([&](TweenCore& t) {
        if (!t.bound || t.target.get() != target) return;
        t.finished = t.cancelled = true;
        ++count;
    });
    return count;
}

void Tweener::CancelAll() {
    ForEachLive([](TweenCore& t) { t.finished = t.cancelled = true; });
}

bool Tweener::IsActive(TweenId id) const {
    bool found = false;
    ForEachLive([&](const TweenCore& t) { found = found || t.id == id; });
    return found;
}

bool Tweener::IsTweening(const GameObject* target) const {
    bool found = false;
    ForEachLive(
        [&](const TweenCore& t) { found = found || (target && t.bound && t.target.get() == target); });
    return found;
}

size_t Tweener::ActiveCount() const {
    size_t n = 0;
    ForEachLive([&](const TweenCore&) { ++n; });
    return n;
}

void Tweener::BeginFrame() {
    ++frame_;
    inFrame_ = true;
}

void Tweener::EndFrame() {
    inFrame_ = false;
}

void Tweener::Frame(float dt, float unscaledDt) {
    // Tweens made by callbacks below land in pending_ and wait for the next frame.
    std::vector<std::shared_ptr<TweenCore>> fresh;
    fresh.swap(pending_);
    // Entries from this index on get their first step now. Tweens made by callbacks go to
    // pending_, so active_ neither grows nor reallocates during the loop.
    const size_t firstFresh = active_.size();
    active_.insert(active_.end(), fresh.begin(), fresh.end());
    for (size_t i = 0; i < active_.size(); ++i) {
        std::shared_ptr<TweenCore> t = active_[i];  // a callback may cancel everything; keep it alive
        // Zero time makes the first step show the start value. A tween made by a callback in the
        // previous Frame has an older createdFrame and gets the full delta.
        const bool madeThisFrame = i >= firstFresh && t->createdDuringFrame && t->createdFrame == frame_;
        Step(*t, madeThisFrame ? 0.0f : (t->unscaled ? unscaledDt : dt));
    }
    std::erase_if(active_, [](const auto& t) { return t->finished; });
}

void Tweener::Step(TweenCore& t, float dt) {
    if (t.finished) return;
    if (t.bound) {
        const GameObject* target = t.target.get();
        if (!target || target->isDestroyed()) {
            // No callback runs here, onComplete included.
            t.finished = true;
            return;
        }
    }
    if (t.delayLeft > 0.0f) {
        t.delayLeft -= dt;
        if (t.delayLeft > 0.0f) return;
        // Time left over from the delay goes to the tween: with 0.1 s of delay left and a step of
        // 0.25 s, 0.15 s is played.
        dt = -t.delayLeft;
        t.delayLeft = 0.0f;
    }
    if (!t.started) {
        t.started = true;
        // Capture waits until the delay is over, so the start value is the one the target has at
        // that moment, and it precedes onStart.
        if (t.capture) t.capture();
        if (t.onStart) t.onStart();
        // onStart may have cancelled this very tween.
        if (t.finished) return;
    }

    const bool pingPong = t.loop == LoopType::PingPong;
    const int cycles = t.loop == LoopType::None ? 1 : (t.cycles == 0 ? 1 : t.cycles);
    // A leg is one run in one direction, so 3 PingPong cycles make 6 legs; -1 means endless.
    const long long totalLegs = cycles < 0 ? -1 : static_cast<long long>(cycles) * (pingPong ? 2 : 1);
    const double duration = std::max(0.0f, t.duration);
    auto forwardLeg = [&](long long leg) { return !pingPong || leg % 2 == 0; };
    auto apply = [&](float progress, int endpoint) {
        if (t.apply) t.apply(progress, endpoint);
    };

    t.elapsed += dt;
    if (duration > 0.0 && t.elapsed < duration) {
        const float p = static_cast<float>(t.elapsed / duration);
        // A backward leg feeds 1 - p to the ease, so it retraces the forward curve in reverse.
        apply(Evaluate(t.ease, forwardLeg(t.legsDone) ? p : 1.0f - p), -1);
        return;
    }

    // One or more legs ended in this step (a zero-length leg ends one per step).
    long long legs = duration > 0.0 ? static_cast<long long>(std::floor(t.elapsed / duration)) : 1;
    legs = std::max(1LL, legs);
    // Keeps a long step from running past the last leg.
    if (totalLegs >= 0) legs = std::min(legs, totalLegs - t.legsDone);
    t.legsDone += legs;
    t.elapsed = duration > 0.0 ? std::max(0.0, t.elapsed - static_cast<double>(legs) * duration) : 0.0;

    if (totalLegs >= 0 && t.legsDone >= totalLegs) {
        // Set before the callbacks, so IsActive already answers false inside onComplete.
        t.finished = true;
        // The last leg's direction picks the resting value: PingPong ends on a backward leg and so
        // at the start value, the other modes at the end value.
        const int end = forwardLeg(t.legsDone - 1) ? 1 : 0;
        apply(static_cast<float>(end), end);
        if (!t.cancelled && t.onComplete) t.onComplete();
        return;
    }
    // An endless tween of zero duration ends one leg per step; with PingPong it alternates between
    // the end and start values.
    if (duration <= 0.0) {
        const int end = forwardLeg(t.legsDone - 1) ? 1 : 0;
        apply(static_cast<float>(end), end);
        return;
    }
    const float p = static_cast<float>(std::min(t.elapsed / duration, 1.0));
    apply(Evaluate(t.ease, forwardLeg(t.legsDone) ? p : 1.0f - p), -1);
}

}  // namespace vk
