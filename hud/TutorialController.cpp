/*
 * Slides a tutorial panel in over a fading shade and out again on OK. Awake sets the starting
 * alpha and height, then starts two tweens tied to this object; the OK press cancels both and
 * starts two more from the current values. The object is destroyed when the outgoing slide
 * completes.
 */
#include "hud/TutorialController.h"

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(TutorialController);

void TutorialController::Reflect(Reflector& r) {
    r.Field("backgroundImage", backgroundImage);
    r.Field("tutorialPanel", tutorialPanel);
    r.Method("OnOkButtonPressed", [this] { OnOkButtonPressed(); });
}

void TutorialController::SetShadeAlpha(float alpha) {
    if (backgroundImage) backgroundImage->color.a = alpha;
}

void TutorialController::SetPanelY(float y) {
    if (tutorialPanel) tutorialPanel->SetAnchoredPosition({tutorialPanel->anchoredPosition().x, y});
}

void TutorialController::Awake() {
    GameObject* self = &gameObject();
    SetShadeAlpha(0.0f);
    Tween::Value(self, 0.0f, kShadeAlpha, kShadeInTime).SetEase(Ease::OutExpo).OnUpdate([this](float a) {
        SetShadeAlpha(a);
    });
    SetPanelY(-kPanelOffset);
    Tween::Value(self, -kPanelOffset, 0.0f, kPanelInTime).SetEase(Ease::OutBack).OnUpdate([this](float y) {
        SetPanelY(y);
    });
}

void TutorialController::OnOkButtonPressed() {
    // A second press while the panel leaves would restart its way out.
    if (closing_) return;
    closing_ = true;
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    GameObject* self = &gameObject();
    // The way in may still be running; it must not pull the panel back.
    Tween::Cancel(self);
    // Begins at the alpha reached so far: a press when the shade is at 0.5 fades from 0.5 instead
    // of jumping to 0.8. It must follow the cancel, since it shares that owner.
    Tween::Value(self, backgroundImage ? backgroundImage->color.a : kShadeAlpha, 0.0f, kOutTime)
        .SetEase(Ease::OutExpo)
        .OnUpdate([this](float a) { SetShadeAlpha(a); });
    const float from = tutorialPanel ? tutorialPanel->anchoredPosition().y : 0.0f;
    // The completion callback holds a Ref and tests it, so an object that has gone by other means
    // before the slide ends is not destroyed again.
    Ref<GameObject> selfRef = self->ref();
    Tween::Value(self, from, kPanelOffset, kOutTime)
        .SetEase(Ease::InQuint)
        .OnUpdate([this](float y) { SetPanelY(y); })
        .OnComplete([selfRef] {
            if (selfRef) Runtime::Current().Destroy(selfRef.get());
        });
}

}  // namespace vk
