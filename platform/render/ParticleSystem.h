#pragma once
// Particle effects: continuous emission and timed bursts, random lifetime, speed, size and
// direction within a spread, gravity and drag, colour and size over each particle's life.
// Systems on child objects are child effects: Play/Stop/IsAlive reach them too, and the Destroy
// stop action waits for them. Simulated by the renderer's frame step, so headless runs simulate.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/Drawable.h"

namespace vk {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;  // between cycles
    void Reflect(Reflector& r);
};

struct GradientKey {
    float time = 0.0f;  // 0..1 of the particle's life
    Color color = Color::White();
    void Reflect(Reflector& r);
};

enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Drawable {
    VK_COMPONENT(ParticleSystem)
public:
    // Main
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;  // plays whenever enabled
    float startDelay = 0.0f;
    Vector2 startLifetime{1.0f, 1.0f};  // min, max (seconds)
    Vector2 startSpeed{2.0f, 4.0f};     // min, max (units / s)
    Vector2 startSize{0.1f, 0.2f};      // min, max (units)
    Vector2 startRotation{0.0f, 0.0f};  // min, max (degrees)
    Vector2 angularVelocity{0.0f, 0.0f};
    Color startColor = Color::White();
    std::vector<Color> startColors;  // when set, each particle takes one at random (confetti)
    float gravityModifier = 0.0f;    // times 9.81 units / s^2 downwards
    float drag = 0.0f;               // fraction of speed lost per second
    bool worldSpace = true;          // particles stay where emitted when the object moves
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    int seed = 0;  // 0: a seed of its own per system

    // Emission
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape: directions within spreadAngle (total) around `direction` (degrees, local, 90 = up),
    // from a disc of `radius`.
    float direction = 90.0f;
    float spreadAngle = 30.0f;
    float radius = 0.0f;

    // Over lifetime
    std::vector<GradientKey> colorOverLifetime;  // multiplies the start colour; empty: constant
    Vector2 sizeOverLifetime{1.0f, 1.0f};        // factor at birth, at death

    std::string sprite;  // empty: discs
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Play(bool withChildren = true);
    // Stops emitting; live particles finish unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits now, whether or not playing.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Playing or holding particles (child effects too when asked).
    bool IsAlive(bool withChildren = true);

    // Renderer
    void Simulate(float dt, float unscaledDt);
    void Draw(Painter& painter) override;
    bool GetBounds(Rect& out) override;
    void Reflect(Reflector& r) override;

    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 0.1f, rotation = 0, spin = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Awake() override;
    void OnDrawableEnabled() override;
    void OnDrawableDisabled() override;

private:
    std::vector<ParticleSystem*> Children();
    void EmitOne();
    void Restart();
    Color ColorAt(float t) const;

    std::vector<Particle> particles_;
    Random rng_;
    bool seeded_ = false;
    bool playing_ = false, emitting_ = false;
    bool stopActionPending_ = false;
    float time_ = 0;        // since Play, including the delay
    float cycleTime_ = -1;  // within the current cycle (delay excluded)
};

}  // namespace vk
