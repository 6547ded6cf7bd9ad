#pragma once
// Named animation states on an object: keyframed local position, rotation, scale, sprite and
// colour, for the object itself or a child (a track's path, "Arm/Hand"). Play a state by name; it
// loops or plays once and then reports its end (onAnimationEnd, argument: the state's name).
// Values between keys are linear; sprites switch at their key. Advanced by the renderer's frame step.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"

namespace vk {

struct Vector2Key {
    float time = 0;
    Vector2 value;
    void Reflect(Reflector& r);
};
struct FloatKey {
    float time = 0;
    float value = 0;
    void Reflect(Reflector& r);
};
struct ColorKey {
    float time = 0;
    Color value;
    void Reflect(Reflector& r);
};
struct SpriteKey {
    float time = 0;
    std::string sprite;
    void Reflect(Reflector& r);
};

struct AnimationTrack {
    std::string path;  // child path from the animator's object; "" for the object itself
    std::vector<Vector2Key> position;
    std::vector<FloatKey> rotation;  // degrees
    std::vector<Vector2Key> scale;
    std::vector<ColorKey> color;  // the target's SpriteRenderer, ShapeRenderer or TextMesh
    std::vector<SpriteKey> sprite;
    void Reflect(Reflector& r);
};

// One named state.
struct SpriteAnimation {
    std::string name;
    bool loop = true;
    float speed = 1.0f;
    float length = 0.0f;  // 0: the last key's time
    std::vector<AnimationTrack> tracks;

    float Length() const;
    void Reflect(Reflector& r);
};

class Animator : public Component {
    VK_COMPONENT(Animator)
public:
    std::vector<SpriteAnimation> states;
    std::string defaultState;  // played when enabled, if set
    float speed = 1.0f;
    bool useUnscaledTime = false;
    EventList onAnimationEnd;

    // False (with a warning) for an unknown state. Replaying the current state restarts it.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f);
    void Stop();
    bool HasState(const std::string& stateName) const;
    bool isPlaying() const { return playing_; }
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // A code listener for state ends; returns its id for onAnimationEnd.RemoveListener.
    int AddEndListener(std::function<void(const std::string&)> listener);

    // Renderer
    void Advance(float dt, float unscaledDt);
    // Puts the current state's pose at its current time on the targets.
    void Sample();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const SpriteAnimation* Current() const;
    // The current state's track targets, found by path when the state or the tree's shape
    // changed (a rename alone does not move them, as a bound animation keeps its targets).
    const std::vector<Transform*>& Targets(const SpriteAnimation& state);
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    std::vector<std::string> warnedPaths_;
    std::vector<Transform*> targets_;
    const SpriteAnimation* targetsOf_ = nullptr;
    unsigned long long targetsAt_ = 0;
};

}  // namespace vk
