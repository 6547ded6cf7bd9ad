/*
 * Spawns particles and moves them through their short lives until each one's age reaches its
 * lifetime. Simulate does the frame's work in a fixed order: move and expire live particles, emit
 * new ones for the part of the step inside the emission cycles, then settle the end of playback
 * and the stop action. Play, Stop and Restart only change flags and clocks that the next Simulate
 * acts on, while Emit adds particles at once. Draw and GetBounds read the particle list that
 * Simulate leaves behind.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"

namespace vk {

VK_REGISTER_COMPONENT(ParticleSystem);

namespace {
// Indexed by the enum's value, so the order must match ParticleStopAction. Reflect also loops over
// exactly three names.
const char* kStopNames[] = {"None", "Disable", "Destroy"};
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleBurst::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("count", count);
    r.Field("cycles", cycles);
    r.Field("interval", interval);
}

void GradientKey::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("color", color);
}

void ParticleSystem::Awake() {
    // A non-zero seed makes the random sequence repeatable. Zero takes the next seed the renderer
    // hands out.
    rng_.Seed(seed != 0 ? static_cast<uint32_t>(seed)
                        : Renderer::Of(gameObject().runtime()).NextEffectSeed());
    seeded_ = true;
}

void ParticleSystem::OnDrawableEnabled() {
    // Drawable::OnEnable has already put this object in the drawing list. Here the pointer is a
    // ParticleSystem*, so the other overload is chosen and the object joins the simulation list
    // too.
    Renderer::Of(gameObject().runtime()).Register(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDrawableDisabled() {
    if (Renderer* r = gameObject().runtime().Get<Renderer>()) r->Unregister(this);
}

std::vector<ParticleSystem*> ParticleSystem::Children() {
    std::vector<ParticleSystem*> out = gameObject().GetComponentsInChildren<ParticleSystem>();
    // The system itself is taken out, so a caller that has handled itself does not do so twice.
    // Callers pass false to each child, which keeps the children from walking the tree again.
    std::erase(out, this);
    return out;
}

void ParticleSystem::Restart() {
    playing_ = emitting_ = true;
    time_ = 0;
    // A negative cycle time means the cycle has not begun, which lets a burst at time 0 fire.
    cycleTime_ = -1;
    stopActionPending_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    // A system that is playing and emitting carries on undisturbed. One that was stopped but still
    // has live particles restarts its clocks and keeps those particles.
    if (!playing_ || !emitting_) Restart();
    if (withChildren)
        for (ParticleSystem* c : Children()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    // playing_ stays set here. Simulate clears it once the last particle has gone, and that is
    // also where the stop action is armed.
    emitting_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : Children()) c->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : Children()) c->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (ParticleSystem* c : Children())
            if (c->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the request is dropped, not queued, so a burst may come out smaller than its
    // count.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    auto range = [this](Vector2 r) { return r.x + (r.y - r.x) * rng_.Value(); };
    Particle p;
    // The spread is centred on direction: with 90 and 30, a draw of 0 gives 75 degrees and a draw
    // of 1 gives 105.
    const float angle = direction + (rng_.Value() - 0.5f) * spreadAngle;
    const Vector2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    Vector2 origin{};
    if (radius > 0) {
        // The square root spreads origins evenly over the disc's area. A draw of 0.25 lands at
        // half the radius, and the disc inside that holds a quarter of the area.
        const float a = rng_.Value() * 2.0f * kPi, d = radius * std::sqrt(rng_.Value());
        origin = {std::cos(a) * d, std::sin(a) * d};
    }
    const float speed = range(startSpeed);
    if (worldSpace) {
        p.position = transform().TransformPoint(origin);
        // Normalizing keeps the object's scale from changing the chosen speed.
        p.velocity = transform().TransformDirection(dir).Normalized() * speed;
    } else {
        p.position = origin;
        p.velocity = dir * speed;
    }
    // The floor keeps Draw from dividing by zero when it computes age over lifetime.
    p.lifetime = std::max(range(startLifetime), 1e-3f);
    p.size = range(startSize);
    p.rotation = range(startRotation);
    p.spin = range(angularVelocity);
    p.color = startColors.empty()
                  ? startColor
                  : startColors[static_cast<size_t>(rng_.Range(0, static_cast<int>(startColors.size())))];
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt, float unscaledDt) {
    // Seeds the generator here if Simulate runs before Awake has.
    if (!seeded_) Awake();
    float step = std::max(0.0f, useUnscaledTime ? unscaledDt : dt);

    // Live particles move first; ones born this step start where they are born.
    const Vector2 g{0.0f, -kGravity * gravityModifier};
    for (Particle& p : particles_) {
        p.age += step;
        p.velocity += g * step;
        // Clamped at zero so a long step stops a particle instead of reversing it: drag 2 with a
        // step of 0.6 would give a factor of -0.2.
        if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * step);
        p.position += p.velocity * step;
        p.rotation += p.spin * step;
    }
    // Dead particles go before emission, so they free room under maxParticles for this step's new
    // ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float before = time_;
        time_ += step;
        // With a delay of 0.5 and a step taking time_ from 0.4 to 0.6, only 0.1 seconds count as
        // active.
        if (time_ >= startDelay) {
            // The part of this step that falls inside the cycles (after the start delay).
            float active = std::max(0.0f, time_ - std::max(before, startDelay));
            const float period = std::max(duration, 1e-3f);
            // One long step can cross several cycles, each taking one pass. The guard bounds the
            // work when the period is tiny.
            for (int guard = 0; guard < 1000; ++guard) {
                const float low =
                    cycleTime_ < 0 ? -1e-6f : cycleTime_;  // a burst at 0 fires on the first step
                const float start = std::max(cycleTime_, 0.0f);
                const float end = std::min(start + active, period);
                if (emissionEnabled)
                    for (const ParticleBurst& b : bursts)
                        for (int c = 0; c < std::max(1, b.cycles); ++c) {
                            // The window excludes low and includes end, so a burst on the border
                            // of two steps fires once. Time 0, three cycles and interval 0.1 give
                            // bursts at 0, 0.1 and 0.2. Those past the period do not fire, because
                            // end stops there.
                            const float at = b.time + c * b.interval;
                            if (at > low && at <= end) Emit(b.count);
                        }
                if (emissionEnabled && rateOverTime > 0) {
                    // Counted from the cycle's start, so rounding in the steps never loses a
                    // particle: a cycle emits rate x duration of them.
                    auto upTo = [&](float t) {
                        return static_cast<int>(std::floor(rateOverTime * t + 1e-4f));
                    };
                    // At rate 10, moving from 0.25 to 0.35 emits floor(3.5) - floor(2.5) = 1
                    // particle.
                    Emit(upTo(end) - upTo(start));
                }
                // What remains goes to the next cycle: from 0.9 with 0.3 active and a period of 1,
                // this pass uses 0.1 and the next covers 0 to 0.2.
                active -= end - start;
                cycleTime_ = end;
                if (cycleTime_ < period - 1e-6f) break;
                if (!looping) {
                    emitting_ = false;
                    break;
                }
                // Back to the unstarted state, so bursts at time 0 fire again in the new cycle.
                cycleTime_ = -1;
                if (active <= 1e-7f) break;
            }
        }
    }

    // Playback ends only after emission has stopped and the last particle has expired. Clearing
    // playing_ means the stop action is armed once per run.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        if (stopAction != ParticleStopAction::None) stopActionPending_ = true;
    }
    // Checked again on each step until the child effects have finished too. A Restart in the
    // meantime disarms it.
    if (stopActionPending_ && !IsAlive(true)) {
        stopActionPending_ = false;
        if (stopAction == ParticleStopAction::Destroy)
            gameObject().runtime().Destroy(&gameObject());
        else if (stopAction == ParticleStopAction::Disable)
            gameObject().SetActive(false);
    }
}

// Expects keys in ascending time. Before the first key and after the last, the end colours hold.
// Between keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return Color::White();
    const GradientKey* prev = &colorOverLifetime.front();
    if (t <= prev->time) return prev->color;
    for (const GradientKey& k : colorOverLifetime) {
        if (t <= k.time) {
            const float span = k.time - prev->time;
            return Color::Lerp(prev->color, k.color, span > 0 ? (t - prev->time) / span : 1.0f);
        }
        prev = &k;
    }
    return colorOverLifetime.back().color;
}

void ParticleSystem::Draw(Painter& painter) {
    if (particles_.empty()) return;
    const Sprite* s = sprite.empty() ? nullptr : painter.sprites().Find(sprite);
    // Size is the height and the width follows the image: a 64 by 32 sprite is drawn twice as wide
    // as high. Without a sprite, a disc is drawn instead.
    const float aspect = s && s->height() > 0 ? static_cast<float>(s->width()) / s->height() : 1.0f;
    // World-space particles already hold world positions, so applying the object's transform again
    // would move them twice.
    const Affine2 base = worldSpace ? Affine2{} : transform().World();
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const Color c = p.color * ColorAt(t);
        const float size = p.size * mathf::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, t);
        if (size <= 0 || c.a <= 0) continue;
        const Affine2 m = base * Affine2::TRS(p.position, p.rotation, {1, 1});
        if (s)
            painter.DrawSprite(*s, {-size * aspect * 0.5f, -size * 0.5f, size * aspect, size}, c, {}, m);
        else
            painter.FillCircle({}, size * 0.5f, c, m);
    }
}

// With no particles this returns false and leaves out untouched. Otherwise the first corner
// replaces whatever the caller had in it.
bool ParticleSystem::GetBounds(Rect& out) {
    const Affine2 base = worldSpace ? Affine2{} : transform().World();
    bool any = false;
    for (const Particle& p : particles_) {
        const float h = p.size * std::max(sizeOverLifetime.x, sizeOverLifetime.y) * 0.5f;
        const Vector2 c = base.Apply(p.position);
        ExpandBounds(out, any, c - Vector2{h, h});
        ExpandBounds(out, any, c + Vector2{h, h});
    }
    return any;
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    r.Field("startDelay", startDelay);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startRotation", startRotation);
    r.Field("angularVelocity", angularVelocity);
    r.Field("startColor", startColor);
    r.Field("startColors", startColors);
    r.Field("gravityModifier", gravityModifier);
    r.Field("drag", drag);
    r.Field("worldSpace", worldSpace);
    r.Field("maxParticles", maxParticles);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("seed", seed);
    r.Field("emissionEnabled", emissionEnabled);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
    r.Field("direction", direction);
    r.Field("spreadAngle", spreadAngle);
    r.Field("radius", radius);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("sprite", sprite);
    // The enum travels as its name. When reading, an unknown name logs a warning and keeps the
    // current action.
    std::string stop = kStopNames[static_cast<int>(stopAction)];
    r.Field("stopAction", stop);
    if (r.IsReading()) {
        bool found = false;
        for (int i = 0; i < 3; ++i)
            if (stop == kStopNames[i]) {
                stopAction = static_cast<ParticleStopAction>(i);
                found = true;
            }
        if (!found) Log::Warning("Unknown particle stop action: " + stop);
    }
    ReflectSorting(r);
    r.Method("Play", [this] { Play(); });
    r.Method("Stop", [this] { Stop(); });
    r.Method("Clear", [this] { Clear(); });
}

}  // namespace vk
