/*
 * Shows a wound picture and a blood burst when a bullet enters the area or another component calls
 * EnableWound. The shown picture is kept in activeWound, which also blocks any further wounding.
 */
#include "enemies/EnemyWound.h"

#include "enemies/BloodPartcilesObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/ParticleSystem.h"
#include "player/BulletBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyWound);

void EnemyWound::Reflect(Reflector& r) {
    r.Field("woundRenderers", woundRenderers);
    r.Field("bloodPartcilesList", bloodPartcilesList);
    r.Field("reactOnBullet", reactOnBullet);
    r.Method("EnableWound", [this](const EventArg& a) { EnableWound(a.AsBool()); });
    r.Method("DisableWound", [this] { DisableWound(); });
}

void EnemyWound::Awake() {
    // A box that is already there is left as it was set up; only a newly added one is made a
    // trigger here.
    if (!gameObject().GetComponent<BoxCollider2D>())
        gameObject().AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    if (!bloodPartcilesList.empty()) deathParticles = BloodPartcilesObject::Load(bloodPartcilesList);
}

void EnemyWound::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().layer == LayerMask::NameToLayer(BulletBehaviour::kLayerName)) EnableWound(true);
}

void EnemyWound::EnableWound(bool withParticles) {
    if (activeWound) return;
    Runtime& rt = gameObject().runtime();
    if (reactOnBullet && !woundRenderers.empty()) {
        // The upper bound is exclusive: with 3 pictures the index is 0, 1 or 2.
        auto& pick = woundRenderers[static_cast<size_t>(
            rt.random().Range(0, static_cast<int>(woundRenderers.size())))];
        if (GameObject* wound = pick.get()) {
            wound->SetActive(true);
            activeWound = pick;
        }
    }
    // Blood does not depend on reactOnBullet. If no picture was shown, activeWound stays empty and
    // a later call can burst again.
    if (deathParticles && withParticles) {
        const std::string tpl = deathParticles->GetRandomTemplate(rt.random());
        if (tpl.empty()) return;
        if (GameObject* blood = Templates::Instantiate(tpl, transform().position(), 0.0f)) {
            if (auto* ps = blood->GetComponent<ParticleSystem>()) ps->Play(true);
            rt.Destroy(blood, kBloodLifetime);
        }
    }
}

void EnemyWound::DisableWound() {
    // activeWound is not cleared, so EnableWound keeps returning early after the picture is
    // hidden.
    if (GameObject* wound = activeWound.get()) wound->SetActive(false);
}

}  // namespace vk
