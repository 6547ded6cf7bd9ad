/*
 * Switches a shape between a solid and a passable state, each with its own look. ToggleAppear()
 * and SetAppear() only change the flag and leave the work to UpdateObject(), which brings picture,
 * tint and collider in line with it. Awake() finds the parts before Start() applies the starting
 * state.
 */
#include "props/AppearingPhysicalObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(AppearingPhysicalObject);

void AppearanceLook::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
}

void AppearingPhysicalObject::Reflect(Reflector& r) {
    r.Field("appearedSpriteMaterial", appearedSpriteMaterial);
    r.Field("disappeardSpriteMaterial", disappeardSpriteMaterial);
    r.Field("startAppeared", startAppeared);
    r.Field("spriteController", spriteController);
    r.Field("collider", collider);
    r.Method("ToggleAppear", [this] { ToggleAppear(); });
    r.Method("SetAppear", [this](const EventArg& a) { SetAppear(a.AsBool()); });
    r.Method("UpdateObject", [this] { UpdateObject(); });
}

void AppearingPhysicalObject::Awake() {
    // A reference that is already set wins; only an empty one is looked up on the same object.
    if (!spriteController)
        spriteController = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
    if (!collider) collider = Ref<Collider2D>::From(gameObject().GetComponent<Collider2D>());
}

void AppearingPhysicalObject::Start() {
    appeared = startAppeared;
    UpdateObject();
}

void AppearingPhysicalObject::ToggleAppear() {
    appeared = !appeared;
    UpdateObject();
}

void AppearingPhysicalObject::SetAppear(bool appear) {
    appeared = appear;
    UpdateObject();
}

void AppearingPhysicalObject::UpdateObject() {
    const AppearanceLook& look = appeared ? appearedSpriteMaterial : disappeardSpriteMaterial;
    if (SpriteRenderer* sprite = spriteController.get()) {
        // An empty picture name keeps the current picture, so the default vanished look only fades
        // the shape, to an alpha of 0.25.
        if (!look.sprite.empty()) sprite->sprite = look.sprite;
        sprite->color = look.color;
    }
    if (Collider2D* c = collider.get()) c->SetEnabled(appeared);
}

}  // namespace vk
