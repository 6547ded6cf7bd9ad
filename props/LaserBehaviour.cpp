/*
 * Measures a beam with a ray on every physics step and stretches its pictures, collider and end
 * particles to the measured length. Start records the first length, and later steps compare
 * against it: a difference beyond the tolerance enters the laser in the shared contact list, a
 * return to it takes the laser out. Static members hold that list, its count and the idle flag for
 * all lasers, so OnDestroy has to withdraw this laser from them.
 */
#include "props/LaserBehaviour.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioController.h"
#include "core/SessionState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/LaserEffector.h"
#include "props/PropSizing.h"

namespace vk {

// The count and the list are reset together, because the count decides when the contact loop
// starts and stops.
VK_SESSION_STATE(LaserBehaviour) {
    LaserBehaviour::SoundPlaying = false;
    LaserBehaviour::InteractionSoundPlaying = 0;
    LaserBehaviour::LaserSoundBehaviours.clear();
}

VK_REGISTER_COMPONENT(LaserBehaviour);

void LaserBehaviour::Reflect(Reflector& r) {
    r.Field("PerformExplosion", PerformExplosion);
    r.Field("beamTransform", beamTransform);
    r.Field("beamSpriteRenderer", beamSpriteRenderer);
    r.Field("shineSpriteRenderer", shineSpriteRenderer);
    r.Field("beamCollider", beamCollider);
    r.Field("laserEndParticles", laserEndParticles);
    r.Field("rayMask", rayMask);
    r.Method("SetBeamSize", [this](const EventArg& a) { SetBeamSize(a.AsFloat()); });
}

void LaserBehaviour::Awake() {
    // A new level starts the shared list afresh: lasers of a runtime that is gone cannot stop the
    // loop any more, so the count follows the list.
    std::erase_if(LaserSoundBehaviours, [](const Ref<LaserBehaviour>& l) { return l.expired(); });
    InteractionSoundPlaying = static_cast<int>(LaserSoundBehaviours.size());
    // Unset references fall back to this object, so a laser whose origin and collider sit on its
    // own object needs no wiring for them.
    if (!beamTransform) beamTransform = gameObject().ref();
    if (!beamCollider) beamCollider = Ref<BoxCollider2D>::From(gameObject().GetComponent<BoxCollider2D>());
}

void LaserBehaviour::Start() {
    PlayLaserIdleSound();
    // The beam is measured before its length is stored; otherwise initialDistance would keep the
    // size the sprite was authored with, and the contact test would compare against that.
    UpdateBeamSize();
    initialDistance = BeamDistance();
}

void LaserBehaviour::FixedUpdate() {
    UpdateBeam();
}

void LaserBehaviour::OnDestroy() {
    PauseLaserIdleSound();
    StopSoundPlaying();
}

// The sprite's height is the only record of the current length. Without a sprite the length reads
// as 0.
float LaserBehaviour::BeamDistance() const {
    const SpriteRenderer* beam = beamSpriteRenderer.get();
    return beam ? beam->size.y : 0.0f;
}

void LaserBehaviour::PlayLaserIdleSound() {
    AudioController* audio = AudioController::instance();
    // The flag can outlive the audio of an earlier level; the channel itself says what plays.
    if (SoundPlaying && audio && audio->IsPlaying(kIdleSound)) return;
    SoundPlaying = true;
    if (audio) audio->Play(kIdleSound, nullptr, false, true);
}

// Does nothing once the flag is down. Clearing it lets the next laser that starts bring the hum
// back.
void LaserBehaviour::PauseLaserIdleSound() {
    if (!SoundPlaying) return;
    SoundPlaying = false;
    if (AudioController* audio = AudioController::instance()) audio->StopSounds(kIdleSound);
}

bool LaserBehaviour::InSoundList() const {
    return std::any_of(LaserSoundBehaviours.begin(), LaserSoundBehaviours.end(),
                       [this](const Ref<LaserBehaviour>& l) { return l.get() == this; });
}

void LaserBehaviour::PlayInteractionSound() {
    // A laser is listed at most once, so calling this on every physics step neither raises the
    // count again nor restarts the loop.
    if (InSoundList()) return;
    ++InteractionSoundPlaying;
    LaserSoundBehaviours.push_back(SelfRef<LaserBehaviour>());
    // Only the step from 0 to 1 starts the loop; a second blocked laser just raises the count to
    // 2.
    if (InteractionSoundPlaying == 1)
        if (AudioController* audio = AudioController::instance())
            audio->Play(kContactSound, nullptr, false, true);
}

void LaserBehaviour::StopSoundPlaying() {
    // An unlisted laser must not lower the count, since PlayBeamSound calls this on each step
    // while the beam is at its usual length.
    if (!InSoundList()) return;
    InteractionSoundPlaying = std::max(0, InteractionSoundPlaying - 1);
    std::erase_if(LaserSoundBehaviours,
                  [this](const Ref<LaserBehaviour>& l) { return l.get() == this || l.expired(); });
    // The loop ends with the last contact: with two lasers listed, the first to leave brings the
    // count to 1 and the sound goes on.
    if (InteractionSoundPlaying == 0)
        if (AudioController* audio = AudioController::instance()) audio->StopSounds(kContactSound);
}

void LaserBehaviour::UpdateBeamSize() {
    GameObject* origin = beamTransform.get();
    if (!origin) return;
    const Transform& t = origin->transform();
    // The ray runs against the origin's up axis and passes through triggers. With no hit the beam
    // gets its full 20 units.
    const RaycastHit2D hit =
        Physics2D::Raycast(t.position(), -t.up(), kMaxDistance, rayMask, QueryTriggers::Ignore);
    const float distance = hit ? hit.distance : kMaxDistance;
    // An unchanged length skips the resizing, so a still scene leaves the sprites and the collider
    // untouched.
    if (distance != BeamDistance()) SetBeamSize(distance);
}

// The beam hangs down from its origin, so the box is shifted by half its length. For a distance of
// 6 the box is 6 high with its offset at -3, and the end particles sit at -6.
void LaserBehaviour::SetBeamSize(float distance) {
    PropSizing::SetHeight(beamSpriteRenderer.get(), distance);
    PropSizing::SetHeight(shineSpriteRenderer.get(), distance);
    if (GameObject* end = laserEndParticles.get()) end->transform().SetLocalPosition({0.0f, -distance});
    if (BoxCollider2D* box = beamCollider.get()) {
        PropSizing::SetHeight(box, distance);
        box->SetOffset({box->offset().x, -distance / 2.0f});
    }
}

void LaserBehaviour::PlayBeamSound() {
    // With an initial length of 8, a beam cut to 5 differs by 3 and sounds, while one at 7.9
    // differs by only 0.1 and counts as unblocked.
    if (std::fabs(BeamDistance() - initialDistance) > kContactTolerance)
        PlayInteractionSound();
    else
        StopSoundPlaying();
}

void LaserBehaviour::UpdateBeam() {
    UpdateBeamSize();
    PlayBeamSound();
}

void LaserBehaviour::OnTriggerEnter2D(Collider2D& other) {
    LaserEffector* effector = other.gameObject().GetComponent<LaserEffector>();
    if (!effector) return;
    effector->OnLaserEnter(PerformExplosion);
    PlayInteractionSound();
}

}  // namespace vk
