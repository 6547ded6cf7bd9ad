/*
 * Drives a small panel with two tweens on its own object, one for the background's alpha and one
 * for the panel's scale. Start puts both at zero, Open runs them up, and Close runs them down and
 * then hides or destroys the object. Open also registers the panel with the BackManager and Close
 * takes it off again, so the back key reaches it only in between.
 */
#include "menus/SmallPanelBehavior.h"

#include "audio/AudioController.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(SmallPanelBehavior);

namespace {
void PlayButtonSound() {
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}
}  // namespace

void SmallPanelBehavior::Reflect(Reflector& r) {
    r.Field("closeType", closeType);
    r.Field("backgroundImage", backgroundImage);
    r.Field("panelTransform", panelTransform);
    r.Method("Open", [this] { Open(); });
    r.Method("Close", [this] { Close(); });
}

void SmallPanelBehavior::Start() {
    SetBackgroundAlpha(0.0f);
    SetPanelScale(0.0f);
}

void SmallPanelBehavior::SetBackgroundAlpha(float alpha) {
    if (Image* image = backgroundImage.get()) image->color.a = alpha;
}

void SmallPanelBehavior::SetPanelScale(float scale) {
    if (RectTransform* panel = panelTransform.get()) panel->transform().SetLocalScale({scale, scale});
}

void SmallPanelBehavior::Open() {
    PlayButtonSound();
    gameObject().SetActive(true);
    Ref<SmallPanelBehavior> me = SelfRef<SmallPanelBehavior>();
    GameObject* self = &gameObject();
    Tween::Cancel(self);  // a close still running must not fight the opening
    // The callbacks hold a Ref and test it at each step, since the component may be gone while a
    // tween is still running.
    Tween::Value(self, 0.0f, kBackgroundAlpha, 0.2f).SetEase(Ease::OutExpo).OnUpdate([me](float a) {
        if (me) me->SetBackgroundAlpha(a);
    });
    // OutBack carries the scale a little past 1 before it settles, which gives the pop.
    Tween::Value(self, 0.0f, 1.0f, 0.3f).SetEase(Ease::OutBack).OnUpdate([me](float s) {
        if (me) me->SetPanelScale(s);
    });
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void SmallPanelBehavior::Close() {
    PlayButtonSound();
    // Unregistered before the shrink, not after it, so the back manager does not keep a panel that
    // is on its way out.
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    Ref<SmallPanelBehavior> me = SelfRef<SmallPanelBehavior>();
    GameObject* self = &gameObject();
    Tween::Cancel(self);
    Tween::Value(self, kBackgroundAlpha, 0.0f, 0.2f).OnUpdate([me](float a) {
        if (me) me->SetBackgroundAlpha(a);
    });
    // Lasts 0.2 s like the alpha tween, so its completion can end the whole closing. InOutQuad
    // stays between 1 and 0, where an overshooting curve would make the scale negative.
    Tween::Value(self, 1.0f, 0.0f, 0.2f)
        .SetEase(Ease::InOutQuad)
        .OnUpdate([me](float s) {
            if (me) me->SetPanelScale(s);
        })
        .OnComplete([me] {
            if (!me) return;
            if (me->closeType == CloseType::Disable)
                me->gameObject().SetActive(false);
            else
                Destroy(&me->gameObject());
        });
}

}  // namespace vk
