#pragma once
// A shape that switches drive in and out of the level: solid with one look, passable with the
// other (a ghost of itself, so the player sees where it will come back).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;
class SpriteRenderer;

// One look of the shape: its picture and tint.
struct AppearanceLook {
    std::string sprite;
    Color color = Color::White();
    void Reflect(Reflector& r);
};

class AppearingPhysicalObject : public Component {
    VK_COMPONENT(AppearingPhysicalObject)
public:
    AppearanceLook appearedSpriteMaterial;
    AppearanceLook disappeardSpriteMaterial{"", Color{1.0f, 1.0f, 1.0f, 0.25f}};
    bool startAppeared = true;
    bool appeared = true;
    Ref<SpriteRenderer> spriteController;
    Ref<Collider2D> collider;

    void ToggleAppear();
    void SetAppear(bool appear);
    void UpdateObject();

    void Awake() override;
    void Start() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
