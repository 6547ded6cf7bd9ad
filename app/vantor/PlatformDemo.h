#pragma once
// Drives the engine's demo scene (Scenes/PlatformDemo): a crate that bobs on a ping-pong tween, a
// gem that spins, and Pulse() for the scene's button, which punches the crate's scale.
// Header-only so the executable and the drawing test register the very same component
// (VK_REGISTER_COMPONENT(PlatformDemo) in one source file of each).
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace vk {

class PlatformDemo : public Component {
    VK_COMPONENT(PlatformDemo)
public:
    Ref<GameObject> bobber;
    float bobHeight = 0.6f;
    float bobTime = 0.9f;
    Ref<GameObject> spinner;
    float spinTime = 2.5f;
    int pulses = 0;  // button presses seen

    void Pulse() {
        ++pulses;
        GameObject* b = bobber.get();
        if (!b) return;
        b->transform().SetLocalScale({1.0f, 1.0f});
        Tween::Scale(b, 1.25f, 0.12f).SetEase(Ease::OutQuad).SetLoop(LoopType::PingPong, 1);
    }

    void Start() override {
        if (GameObject* b = bobber.get()) {
            const Vector2 p = b->transform().localPosition();
            Tween::MoveLocal(b, {p.x, p.y + bobHeight}, bobTime)
                .SetEase(Ease::InOutSine)
                .SetLoop(LoopType::PingPong);
        }
        if (GameObject* s = spinner.get())
            Tween::Rotate(s, s->transform().localRotation() - 360.0f, spinTime)
                .SetEase(Ease::Linear)
                .SetLoop(LoopType::Restart);
    }

    void Reflect(Reflector& r) override {
        r.Field("bobber", bobber);
        r.Field("bobHeight", bobHeight);
        r.Field("bobTime", bobTime);
        r.Field("spinner", spinner);
        r.Field("spinTime", spinTime);
        r.Method("Pulse", [this] { Pulse(); });
    }
};

}  // namespace vk
