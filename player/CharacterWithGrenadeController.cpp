/*
 * Turns a drag vector into an arm pose, a previewed arc and a thrown projectile. The preview and
 * the throw share ShootPosition and ThrowImpulse, and the preview also uses the mass read from the
 * template, so the arc can describe a projectile that does not exist yet. Awake must run first,
 * because it loads the force table and that mass. Release turns the arm, throws, sends the arm
 * back to rest and hides the arc. Blasts reach OnLifeLost, where CharacterLifes decides whether
 * blood is shown.
 */
#include "player/CharacterWithGrenadeController.h"

#include <cmath>

#include "core/GameActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/render/ParticleSystem.h"
#include "player/CharacterAnimations.h"
#include "player/CharacterLifes.h"
#include "player/GrenadeBehaviour.h"
#include "player/ThrowTrajectory.h"

namespace vk {

VK_REGISTER_COMPONENT(CharacterWithGrenadeController);

namespace {
// The mass a template's root body is built with: its "mass" field, else the body's default.
float TemplateBodyMass(const std::string& path) {
    float mass = 1.0f;
    auto tpl = Templates::Load(path);
    if (!tpl) return mass;
    auto components = tpl->json.find("components");
    if (components == tpl->json.end() || !components->is_array()) return mass;
    // Only the root's own component list is searched; if several bodies name a mass, the last one
    // read stays.
    for (const auto& c : *components)
        if (c.value("type", std::string()) == "Rigidbody2D" && c.contains("mass"))
            ReadJsonValue(c["mass"], mass);
    return mass;
}
}  // namespace

void CharacterWithGrenadeController::Reflect(Reflector& r) {
    r.Field("bulletType", bulletType);
    r.Field("shootPoint", shootPoint);
    r.Field("armTransform", armTransform);
    r.Field("grenadeTemplate", grenadeTemplate);
    r.Field("throwForceVariablesAsset", throwForceVariablesAsset);
    r.Field("characterLifes", characterLifes);
    r.Field("bloodParticles", bloodParticles);
    r.Field("levelSize", levelSize);
    r.Method("OnExplosion", [this] { OnExplosion(); });
}

void CharacterWithGrenadeController::Awake() {
    throwTrajectory = Ref<ThrowTrajectory>::From(gameObject().GetComponent<ThrowTrajectory>());
    animations = Ref<CharacterAnimations>::From(gameObject().GetComponent<CharacterAnimations>());
    if (!characterLifes)
        characterLifes = Ref<CharacterLifes>::From(gameObject().GetComponent<CharacterLifes>());
    // The force table and the mass are read once, so changing either asset path after this point
    // does not affect them.
    throwForceVariables = ThrowForceVariables::Load(throwForceVariablesAsset);
    templateMass_ = TemplateBodyMass(grenadeTemplate);
}

float CharacterWithGrenadeController::FacingSign() const {
    // A mirrored character has a negative x scale and so counts as facing left.
    return transform().lossyScale().x < 0.0f ? -1.0f : 1.0f;
}

float CharacterWithGrenadeController::ArmAngle(Vector2 v) const {
    // The arm's down axis along the drag; a launcher lies a quarter turn round from that.
    float angle = v == Vector2{} ? 0.0f : std::atan2(v.x, -v.y) * kRad2Deg;
    // Facing right, a drag to the right gives 90 - 90 = 0; facing left, a drag to the left gives
    // -90 + 90 = 0. The launcher lies level in both cases.
    if (bulletType == BulletType::Missile) angle += -90.0f * FacingSign();
    return angle;
}

void CharacterWithGrenadeController::UpdateArm(Vector2 lookAt) {
    if (GameObject* arm = armTransform.get()) arm->transform().SetRotation(ArmAngle(lookAt));
}

Vector2 CharacterWithGrenadeController::ThrowImpulse(Vector2 v) const {
    // Scales the drag by one factor for the level size: with a factor of 3, a drag of (2, 1)
    // becomes an impulse of (6, 3).
    return v * throwForceVariables.GetForceForLevelSize(levelSize);
}

Vector2 CharacterWithGrenadeController::ShootPosition() const {
    const GameObject* point = shootPoint.get();
    return point ? point->transform().position() : transform().position();
}

float CharacterWithGrenadeController::ProjectileMass() const {
    return templateMass_;
}

void CharacterWithGrenadeController::OnAimBegin(Vector2 v) {
    if (CharacterAnimations* a = animations.get()) a->OnAiming();
    UpdateArm({1.0f, 0.0f});
    ShowTrajectory(v);
}

void CharacterWithGrenadeController::OnAimUpdate(Vector2 v) {
    UpdateArm(v);
    ShowTrajectory(v);
}

// The arm is turned first, so a shootPoint carried by it is in its final place when the projectile
// spawns.
void CharacterWithGrenadeController::OnAimEnd(Vector2 v) {
    UpdateArm(v);
    ThrowGrenade(v);
    if (ThrowTrajectory* t = throwTrajectory.get()) t->HideTrajectoryPoints();
}

void CharacterWithGrenadeController::ShowTrajectory(Vector2 f) {
    // A fresh press previews a short throw to the side the character faces.
    if (f == Vector2{}) f = {2.0f * FacingSign(), 0.0f};
    if (ThrowTrajectory* t = throwTrajectory.get())
        t->ShowGrenadeThrowTrajectory(ShootPosition(), ThrowImpulse(f), ProjectileMass());
}

GameObject* CharacterWithGrenadeController::SpawnGrenade() {
    GameObject* shot = Templates::Instantiate(grenadeTemplate, ShootPosition(), 0.0f);
    // Cleared when the spawn fails or the object has no GrenadeBehaviour, so ThrowGrenade cannot
    // push an earlier projectile.
    loadedGrenade = Ref<GrenadeBehaviour>::From(shot ? shot->GetComponent<GrenadeBehaviour>() : nullptr);
    return shot;
}

void CharacterWithGrenadeController::ThrowGrenade(Vector2 f) {
    if (GameObject* shot = SpawnGrenade()) {
        if (GrenadeBehaviour* grenade = loadedGrenade.get()) grenade->ThrowGrenade(ThrowImpulse(f));
        // Any spawned object is announced as a shot, even one without GrenadeBehaviour, and the
        // impulse has been applied by then.
        GameActions::OnPlayerShoot.Rise(shot);
    }
    // Outside the spawn test, so the arm returns to rest even when nothing was thrown.
    if (CharacterAnimations* a = animations.get()) a->OnStopAiming();
}

void CharacterWithGrenadeController::OnExplosion() {
    // One unit above the origin: a character at (4, 2) bleeds at (4, 3).
    OnLifeLost(transform().position() + Vector2{0.0f, 1.0f});
}

void CharacterWithGrenadeController::OnLifeLost(Vector2 position) {
    CharacterLifes* lifes = characterLifes.get();
    if (!lifes || !lifes->OnLifeLost()) return;
    SpawnBlood(position);
}

void CharacterWithGrenadeController::SpawnBlood(Vector2 position) {
    if (ParticleSystem* blood = bloodParticles.get()) {
        blood->transform().SetPosition(position);
        blood->Play(true);
    }
}

}  // namespace vk
