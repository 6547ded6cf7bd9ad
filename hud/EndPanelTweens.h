#pragma once
// The tweens the end panels are built from: a shade fading through its group, a part growing in,
// a picture changing colour. Each does nothing for a missing part (a template may leave one out);
// a fade still calls its `done` so a panel that has no shade still leaves.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace vk {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;

namespace EndPanelTweens {

void Fade(const Ref<CanvasGroup>& group, float to, float time, float delay, std::function<void()> done = {});
// From the part's current scale to 1.
void ScaleIn(const Ref<RectTransform>& rect, float time, float delay, Ease ease);
void Tint(const Ref<Image>& image, Color to, float time, float delay);
void PlaySound(const std::string& name);
// A panel's way out: its shade fades, its body shrinks away, and the panel is destroyed when the
// shade has gone.
void Leave(GameObject& panel, const Ref<CanvasGroup>& shade, const Ref<RectTransform>& body);

}  // namespace EndPanelTweens
}  // namespace vk
