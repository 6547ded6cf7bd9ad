#pragma once
// The small effects the reward screens are built from: a sound by name, a group's fade, a part's
// scale or height change. Each does nothing for a missing part, so a template may leave one out.
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace vk {

class CanvasGroup;
class GameObject;
class RectTransform;

namespace RewardEffects {

void PlaySound(const std::string& name);
// A number from `from` to `to` handed to `set`, on `owner`'s tweens; `done` at once without one.
void Value(GameObject* owner, float from, float to, float time, float delay, Ease ease,
           std::function<void(float)> set, std::function<void()> done = {});
void Fade(const Ref<CanvasGroup>& group, float from, float to, float time, float delay, Ease ease,
          std::function<void()> done = {});
void ScaleTo(GameObject* object, float from, float to, float time, float delay, Ease ease,
             std::function<void()> done = {});
// The anchored y of a layout rectangle.
void MoveY(const Ref<RectTransform>& rect, float from, float to, float time, float delay, Ease ease,
           std::function<void()> done = {});

}  // namespace RewardEffects
}  // namespace vk
