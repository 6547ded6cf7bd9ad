/*
 * Turns a block into its outline when asked, using the renderer and body that Awake looked up. The
 * object itself is not destroyed here; BlockPresence switches its presence off.
 */
#include "props/DespawningBlockBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/BlockPresence.h"

namespace vk {

VK_REGISTER_COMPONENT(DespawningBlockBehaviour);

void DespawningBlockBehaviour::Reflect(Reflector& r) {
    r.Field("outlineSprite", outlineSprite);
    r.Method("DespawnObject", [this] { DespawnObject(); });
}

void DespawningBlockBehaviour::Awake() {
    if (!sprCtrl) sprCtrl = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
    if (!rig) rig = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
}

void DespawningBlockBehaviour::DespawnObject() {
    // Nothing here clears this flag, so Despawned() keeps answering true afterwards.
    despawned_ = true;
    // Without an outline name the block keeps the sprite it has.
    if (SpriteRenderer* r = sprCtrl.get(); r && !outlineSprite.empty()) r->sprite = outlineSprite;
    BlockPresence::Set(gameObject(), rig.get(), false);
}

}  // namespace vk
