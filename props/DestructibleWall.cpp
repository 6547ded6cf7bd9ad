/*
 * Wears a wall down hit by hit and shows what is left. Bullet contacts reach OnWallHit, which
 * lowers wallHealth and then either refreshes the number or calls DestroyWall. Both can also be
 * called by name through the reflector, and DestroyWall ends the wall whatever its health.
 */
#include "props/DestructibleWall.h"

#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/TextMesh.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(DestructibleWall);

void DestructibleWall::Reflect(Reflector& r) {
    r.Field("wallHealth", wallHealth);
    r.Field("text", text);
    r.Field("destructionParticles", destructionParticles);
    r.Method("OnWallHit", [this] { OnWallHit(); });
    r.Method("DestroyWall", [this] { DestroyWall(); });
}

void DestructibleWall::Awake() {
    if (!text) text = Ref<TextMesh>::From(gameObject().GetComponentInChildren<TextMesh>(true));
    if (TextMesh* t = text.get()) t->sortingOrder = kTextSortingOrder;
    // Replaces the text set in the level with the real starting health; the text reference must be
    // resolved first.
    SetBoxHealthSprite();
}

void DestructibleWall::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->layer == GameData::BULLET_LAYER()) OnWallHit();
}

void DestructibleWall::OnWallHit() {
    // Two bullets can meet the wall in one step; the second must not break it again.
    if (destroyed_) return;
    PropEffects::Play("snd_hit_metal_box");
    // Starting from 3, the wall shows 2, then 1, and the third hit breaks it without showing 0.
    wallHealth -= 1;
    if (wallHealth <= 0)
        DestroyWall();
    else
        SetBoxHealthSprite();
}

void DestructibleWall::DestroyWall() {
    if (destroyed_) return;
    // Set here and not in OnWallHit, since DestroyWall would then return at its own guard and the
    // wall would stay.
    destroyed_ = true;
    PropEffects::Play("snd_hit_metal_box_destroy");
    PropEffects::Spawn(destructionParticles, transform().position());
    Runtime::Current().Destroy(&gameObject());
}

void DestructibleWall::SetBoxHealthSprite() {
    if (TextMesh* t = text.get()) t->text = std::to_string(wallHealth);
}

}  // namespace vk
