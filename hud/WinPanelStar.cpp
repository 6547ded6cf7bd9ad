/*
 * Grows a star from nothing to full size and, if it was earned, then tints it to white. The sound
 * is only stored here; the panel plays it.
 */
#include "hud/WinPanelStar.h"

#include "hud/EndPanelTweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(WinPanelStar);

namespace {
constexpr float kLightTime = 0.2f;
}

void WinPanelStar::Reflect(Reflector& r) {
    r.Field("starRect", starRect);
    r.Field("starIMG", starIMG);
    r.Field("starSound", starSound);
}

void WinPanelStar::Awake() {
    // Collapsed at once, so the star is not seen at full size during its delay.
    if (RectTransform* rect = starRect.get()) rect->transform().SetLocalScale({0.0f, 0.0f});
}

void WinPanelStar::Show(float time, float delay, bool earned) {
    RectTransform* rect = starRect.get();
    if (!rect) return;
    auto grow = Tween::Scale(&rect->gameObject(), 1.0f, time).SetDelay(delay).SetEase(Ease::InOutBack);
    // An unearned star still grows, but keeps its own colour.
    if (!earned) return;
    Ref<Image> image = starIMG;
    grow.OnComplete([image] { EndPanelTweens::Tint(image, Color::White(), kLightTime, 0.0f); });
}

}  // namespace vk
