/*
 * Plays keyframed states. Play picks a state and a start time, Advance moves time_ on by the
 * frame's step, and both call Sample, which writes the pose at time_ to the tracks' targets. The
 * state is held by name in current_ and looked up again when needed, while Targets caches the path
 * lookups between samples. Stopping or reaching the end only clears playing_, so the last pose
 * stays on the targets.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace vk {

VK_REGISTER_COMPONENT(Animator);

void Vector2Key::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("value", value);
}
void FloatKey::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("value", value);
}
void ColorKey::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("value", value);
}
void SpriteKey::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("sprite", sprite);
}
void AnimationTrack::Reflect(Reflector& r) {
    r.Field("path", path);
    r.Field("position", position);
    r.Field("rotation", rotation);
    r.Field("scale", scale);
    r.Field("color", color);
    r.Field("sprite", sprite);
}
void SpriteAnimation::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("loop", loop);
    r.Field("speed", speed);
    r.Field("length", length);
    r.Field("tracks", tracks);
}

// An explicit length wins. Otherwise the latest key of any kind on any track decides: positions
// ending at 1 and a sprite key at 1.5 give 1.5. A state without keys gives 0, which callers must
// allow for.
float SpriteAnimation::Length() const {
    if (length > 0) return length;
    float end = 0;
    auto scan = [&end](const auto& keys) {
        for (const auto& k : keys) end = std::max(end, k.time);
    };
    for (const auto& t : tracks) {
        scan(t.position);
        scan(t.rotation);
        scan(t.scale);
        scan(t.color);
        scan(t.sprite);
    }
    return end;
}

namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Linear between the keys around t (keys in time order); false when there are none.
template <class Key, class V>
bool SampleKeys(const std::vector<Key>& keys, float t, V& out) {
    if (keys.empty()) return false;
    if (t <= keys.front().time) {
        out = keys.front().value;
        return true;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the interval. With keys at 1 and 3, t = 1.5 mixes at
        // (1.5 - 1) / 2 = 0.25. Two keys at the same time make a jump: the earlier one's value
        // holds at that time, the later one's just after it.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            out = Mix(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
            return true;
        }
    }
    out = keys.back().value;
    return true;
}

}  // namespace

void Animator::OnEnable() {
    Renderer::Of(gameObject().runtime()).Register(this);
    // Disabling leaves playing_ and time_ alone, so a state cut short resumes where it was. The
    // default state starts only when nothing is playing, which includes after Stop or a finished
    // state.
    if (!defaultState.empty() && !playing_) Play(defaultState);
}

void Animator::OnDisable() {
    if (Renderer* r = gameObject().runtime().Get<Renderer>()) r->Unregister(this);
}

// The first state with the name wins if there are duplicates. The pointer is into states, so it
// must not be kept across a change to that list.
const SpriteAnimation* Animator::Current() const {
    for (const auto& s : states)
        if (s.name == current_) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    return std::any_of(states.begin(), states.end(),
                       [&](const SpriteAnimation& s) { return s.name == name; });
}

bool Animator::Play(const std::string& name, float normalized) {
    if (!HasState(name)) {
        Log::Warning("Animator on '" + gameObject().name + "' has no state '" + name + "'");
        return false;
    }
    current_ = name;
    // Current() reads current_, so the name has to be set first; HasState has already ruled out
    // null. A start of 0.5 in a state 2 seconds long gives 1 second.
    time_ = mathf::Clamp01(normalized) * Current()->Length();
    playing_ = true;
    // Shows the starting pose at once instead of waiting for the next Advance.
    Sample();
    return true;
}

void Animator::Stop() {
    // Keeps the state, time and pose, and raises no end event.
    playing_ = false;
}

float Animator::normalizedTime() const {
    const SpriteAnimation* s = Current();
    const float len = s ? s->Length() : 0.0f;
    return len > 0 ? time_ / len : 0.0f;
}

int Animator::AddEndListener(std::function<void(const std::string&)> listener) {
    return onAnimationEnd.AddListener([listener](const EventArg& a) { listener(a.AsString()); });
}

void Animator::Advance(float dt, float unscaledDt) {
    if (!playing_) return;
    const SpriteAnimation* s = Current();
    if (!s) {
        playing_ = false;
        return;
    }
    const float len = s->Length();
    time_ += (useUnscaledTime ? unscaledDt : dt) * speed * s->speed;
    bool ended = false;
    // Handled apart because fmod by zero gives NaN. A state without length that does not loop ends
    // on its first Advance.
    if (len <= 0) {
        time_ = 0;
        ended = !s->loop;
    } else if (s->loop) {
        time_ = std::fmod(time_, len);
        // fmod keeps the sign, so playing backwards needs a shift: with a length of 2, -0.5
        // becomes 1.5.
        if (time_ < 0) time_ += len;
    } else if (time_ >= len) {
        // Held at the end so that the Sample below sets the exact final pose before the event goes
        // out.
        time_ = len;
        ended = true;
    }
    Sample();
    if (ended) {
        // Cleared before the listeners run; clearing it afterwards would stop a state that one of
        // them had just started.
        playing_ = false;
        const std::string name = current_;  // a listener may start another state
        onAnimationEnd.Invoke(EventArg::String(name));
    }
}

// Returns one entry per track, in track order, which Sample relies on when it indexes both lists
// together. A path that was not found stays cached as null until the next rebuild.
const std::vector<Transform*>& Animator::Targets(const SpriteAnimation& state) {
    const unsigned long long version = gameObject().runtime().structureVersion();
    if (targetsOf_ != &state || targetsAt_ != version || targets_.size() != state.tracks.size()) {
        targets_.clear();
        for (const AnimationTrack& track : state.tracks)
            targets_.push_back(track.path.empty() ? &transform() : transform().Find(track.path));
        targetsOf_ = &state;
        targetsAt_ = version;
    }
    return targets_;
}

void Animator::Sample() {
    const SpriteAnimation* s = Current();
    if (!s) return;
    const std::vector<Transform*>& targets = Targets(*s);
    for (size_t i = 0; i < s->tracks.size(); ++i) {
        const AnimationTrack& track = s->tracks[i];
        Transform* target = targets[i];
        if (!target) {
            // Sample runs every frame while playing, so each missing path is reported once per
            // animator.
            if (std::find(warnedPaths_.begin(), warnedPaths_.end(), track.path) == warnedPaths_.end()) {
                warnedPaths_.push_back(track.path);
                Log::Warning("Animator on '" + gameObject().name + "': no child '" + track.path + "'");
            }
            continue;
        }
        Vector2 v;
        float f = 0;
        Color c;
        // A channel without keys makes SampleKeys return false, and that property of the target is
        // left as it was.
        if (SampleKeys(track.position, time_, v)) target->SetLocalPosition(v);
        if (SampleKeys(track.rotation, time_, f)) target->SetLocalRotation(f);
        if (SampleKeys(track.scale, time_, v)) target->SetLocalScale(v);
        GameObject& obj = target->gameObject();
        if (SampleKeys(track.color, time_, c)) {
            // Only the first of these components found takes the colour, in this order.
            if (auto* sr = obj.GetComponent<SpriteRenderer>())
                sr->color = c;
            else if (auto* sh = obj.GetComponent<ShapeRenderer>())
                sh->color = c;
            else if (auto* tm = obj.GetComponent<TextMesh>())
                tm->style.color = c;
        }
        if (!track.sprite.empty()) {
            // Starting from the first key means its sprite also shows before its time. With keys
            // at 0, 0.5 and 1, a time of 0.7 picks the one at 0.5.
            const SpriteKey* key = &track.sprite.front();
            for (const SpriteKey& k : track.sprite)
                if (k.time <= time_) key = &k;
            if (auto* sr = obj.GetComponent<SpriteRenderer>()) sr->sprite = key->sprite;
        }
    }
}

void Animator::Reflect(Reflector& r) {
    r.Field("states", states);
    r.Field("defaultState", defaultState);
    r.Field("speed", speed);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("onAnimationEnd", onAnimationEnd);
    r.Method("Play", [this](const EventArg& a) { Play(a.AsString()); });
    r.Method("Stop", [this] { Stop(); });
}

}  // namespace vk
