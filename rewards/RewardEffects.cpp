/*
 * Wraps the audio controller and the tween library for the reward screens. Fade, ScaleTo and MoveY
 * each become a call to Value with a setter for one property, and Value is where the tween starts.
 * The tween belongs to the owner object, so cancelling that object's tweens reaches it.
 */
#include "rewards/RewardEffects.h"

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vk::RewardEffects {

void PlaySound(const std::string& name) {
    // Quitting is checked before instance() is asked for.
    if (name.empty() || AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play(name);
}

void Value(GameObject* owner, float from, float to, float time, float delay, Ease ease,
           std::function<void(float)> set, std::function<void()> done) {
    if (!owner) {
        // The setter is not called here, so no end value is applied, but a chain waiting on done
        // still moves on. An empty done has to be skipped because calling an empty std::function
        // throws.
        if (done) done();
        return;
    }
    Tween::Value(owner, from, to, time)
        .SetDelay(delay)
        .SetEase(ease)
        .OnUpdate(std::move(set))
        .OnComplete(std::move(done));
}

void Fade(const Ref<CanvasGroup>& group, float from, float to, float time, float delay, Ease ease,
          std::function<void()> done) {
    Ref<CanvasGroup> target = group;
    Value(
        group ? &group->gameObject() : nullptr, from, to, time, delay, ease,
        [target](float a) {
            // Looked up again at each step, because the group may go while the tween runs.
            if (CanvasGroup* t = target.get()) t->alpha = a;
        },
        std::move(done));
}

void ScaleTo(GameObject* object, float from, float to, float time, float delay, Ease ease,
             std::function<void()> done) {
    Ref<GameObject> target = object ? object->ref() : Ref<GameObject>();
    Value(
        object, from, to, time, delay, ease,
        [target](float s) {
            if (GameObject* t = target.get()) t->transform().SetLocalScale({s, s});
        },
        std::move(done));
}

void MoveY(const Ref<RectTransform>& rect, float from, float to, float time, float delay, Ease ease,
           std::function<void()> done) {
    Ref<RectTransform> target = rect;
    Value(
        rect ? &rect->gameObject() : nullptr, from, to, time, delay, ease,
        [target](float y) {
            // x is read afresh each time, so a sideways move made meanwhile is kept.
            if (RectTransform* t = target.get()) t->SetAnchoredPosition({t->anchoredPosition().x, y});
        },
        std::move(done));
}

}  // namespace vk::RewardEffects
