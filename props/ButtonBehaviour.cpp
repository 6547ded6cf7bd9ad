/*
 * Handles a button that works once. Solid contacts, trigger contacts and the reflected method all
 * end in PressButton(), whose flag lets only the first call through.
 */
#include "props/ButtonBehaviour.h"

#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(ButtonBehaviour);

void ButtonBehaviour::Reflect(Reflector& r) {
    r.Field("linkedAction", linkedAction);
    r.Field("changeSpriteAfterPressed", changeSpriteAfterPressed);
    r.Field("pressedSprite", pressedSprite);
    r.Field("buttonSprite", buttonSprite);
    r.Field("pushOffset", pushOffset);
    r.Method("PressButton", [this] { PressButton(); });
}

void ButtonBehaviour::Awake() {
    collider = Ref<Collider2D>::From(gameObject().GetComponent<Collider2D>());
}

void ButtonBehaviour::OnCollisionEnter2D(const Collision2D&) {
    PressButton();
}

void ButtonBehaviour::OnTriggerEnter2D(Collider2D&) {
    PressButton();
}

void ButtonBehaviour::PressButton() {
    if (pressed) return;
    // Set before the linked action runs, so an action that leads back to this button is turned
    // away instead of looping.
    pressed = true;
    linkedAction.Invoke();
    Transform& t = transform();
    // The offset follows the button's own axes: the default (0, -0.1) moves it 0.1 against its up
    // direction, which is sideways for a button mounted on a wall.
    t.SetPosition(t.position() + t.right() * pushOffset.x + t.up() * pushOffset.y);
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_activate_button_in_level");
    if (Collider2D* c = collider.get()) c->SetEnabled(false);
    // An empty pressedSprite leaves the picture as it is, even with the option on.
    if (changeSpriteAfterPressed)
        if (auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
            sprite && !pressedSprite.empty())
            sprite->sprite = pressedSprite;
    if (!GameActions::OnButtonPushed.Empty()) GameActions::OnButtonPushed.Invoke();
}

}  // namespace vk
