/*
 * Keeps a block's presence off from Awake until spawnBlock turns it on and swaps in the solid
 * picture. Both steps go through BlockPresence with the same object and body.
 */
#include "props/SpawningBlockBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/BlockPresence.h"

namespace vk {

VK_REGISTER_COMPONENT(SpawningBlockBehaviour);

void SpawningBlockBehaviour::Reflect(Reflector& r) {
    r.Field("SpawnedBlock", SpawnedBlock);
    r.Method("spawnBlock", [this] { spawnBlock(); });
}

void SpawningBlockBehaviour::Awake() {
    if (!sprCtrl) sprCtrl = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
    // The body is looked up before the presence call below, which needs it.
    if (!rigThis) rigThis = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
    BlockPresence::Set(gameObject(), rigThis.get(), false);
}

void SpawningBlockBehaviour::spawnBlock() {
    spawned_ = true;
    // An empty SpawnedBlock keeps the present picture; the block still becomes present.
    if (SpriteRenderer* r = sprCtrl.get(); r && !SpawnedBlock.empty()) r->sprite = SpawnedBlock;
    BlockPresence::Set(gameObject(), rigThis.get(), true);
}

}  // namespace vk
