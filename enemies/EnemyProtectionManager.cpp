/*
 * Keeps the list of a figure's armour pieces and decides which of them a hit breaks. Awake fills
 * the list if needed and applies the level's switches, and Start hides the body sprites. A hit
 * then comes in from a piece through OnProtectionHit, which breaks either the pieces of that type
 * or the whole set.
 */
#include "enemies/EnemyProtectionManager.h"

#include "audio/AudioController.h"
#include "enemies/EnemyProtection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyProtectionManager);

void EnemyProtectionManager::Reflect(Reflector& r) {
    r.Field("enemyProtections", enemyProtections);
    r.Field("enemyBodySprites", enemyBodySprites);
    r.Field("destroyAllAfterHit", destroyAllAfterHit);
    r.Field("EnableHeadProtection", EnableHeadProtection);
    r.Field("EnableBodyProtection", EnableBodyProtection);
    r.Field("EnableLegsProtection", EnableLegsProtection);
    r.Method("DestroyProtections", [this] { DestroyProtections(); });
    // The event carries a plain number, which has to be the value of a ProtectionType.
    r.Method("OnProtectionHit",
             [this](const EventArg& a) { OnProtectionHit(static_cast<ProtectionType>(a.AsInt())); });
}

// The switches are read with the level, so the pieces a level leaves off are off before anything
// can touch them.
void EnemyProtectionManager::Awake() {
    ApplyProtectionSwitches();
}

void EnemyProtectionManager::Start() {
    DrawBodySprites(false);
}

// Only the first piece in the list is asked. An empty list or a lost first piece counts as
// destroyed.
bool EnemyProtectionManager::ProtectionDestroyed() const {
    if (enemyProtections.empty()) return true;
    const EnemyProtection* first = enemyProtections.front().get();
    return !first || first->Destroyed();
}

void EnemyProtectionManager::OnProtectionHit(ProtectionType type) {
    // Listeners are told before anything breaks, so the piece that was hit is still whole when
    // they run.
    if (!OnEnemyProtectionDestroyed.Empty()) OnEnemyProtectionDestroyed.Invoke(type);
    if (AudioController* audio = AudioController::instance()) audio->Play(kHitSound);
    if (destroyAllAfterHit) {
        DestroyProtections();
        return;
    }
    // Pieces go by type, not by which one was touched: a hit on one of two Legs pieces breaks
    // both.
    for (auto& piece : enemyProtections)
        if (EnemyProtection* p = piece.get(); p && p->GetProtectionType() == type) p->DestroyProtection();
}

void EnemyProtectionManager::DestroyProtections() {
    // Shows the body sprites that Start hid; breaking pieces by type leaves them hidden.
    DrawBodySprites(true);
    for (auto& piece : enemyProtections)
        if (EnemyProtection* p = piece.get()) p->DestroyProtection();
}

void EnemyProtectionManager::SetProtections(ProtectionType type, bool state) {
    for (auto& piece : enemyProtections)
        if (EnemyProtection* p = piece.get(); p && p->GetProtectionType() == type) p->SetEnabled(state);
}

void EnemyProtectionManager::FindEnemyProtections() {
    enemyProtections.clear();
    // Inactive pieces are taken in too, so one that starts switched off can still be switched on.
    for (EnemyProtection* p : gameObject().GetComponentsInChildren<EnemyProtection>(true))
        enemyProtections.push_back(Ref<EnemyProtection>::From(p));
}

void EnemyProtectionManager::ApplyProtectionSwitches() {
    // A list filled in by the level is kept as it is; the search is only for an empty one.
    if (enemyProtections.empty()) FindEnemyProtections();
    SetProtections(ProtectionType::Head, EnableHeadProtection);
    SetProtections(ProtectionType::Body, EnableBodyProtection);
    SetProtections(ProtectionType::Legs, EnableLegsProtection);
}

void EnemyProtectionManager::DrawBodySprites(bool draw) {
    for (auto& sprite : enemyBodySprites)
        if (SpriteRenderer* s = sprite.get()) s->SetEnabled(draw);
}

}  // namespace vk
