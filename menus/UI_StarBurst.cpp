/*
 * Builds a burst from short-lived child objects each time the component is enabled. OnEnable makes
 * the optional flash first and then a ring of sparks, each an image from MakePicture driven by its
 * own tweens. The component keeps no list of them: each gets a delayed Destroy as it is made.
 */
#include "menus/UI_StarBurst.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_StarBurst);

namespace {
Image* MakePicture(GameObject& parent, const std::string& name, const std::string& sprite, float size) {
    GameObject* obj = parent.runtime().CreateObject(name, &parent.transform());
    auto* rect = obj->AddComponent<RectTransform>();
    rect->SetSizeDelta({size, size});
    auto* image = obj->AddComponent<Image>();
    image->sprite = sprite;
    // The pictures must not catch presses meant for the element they fly over.
    image->raycastTarget = false;
    return image;
}
}  // namespace

void UI_StarBurst::Reflect(Reflector& r) {
    r.Field("sparkSprite", sparkSprite);
    r.Field("flashSprite", flashSprite);
    r.Field("sparks", sparks);
    r.Field("distance", distance);
    r.Field("sparkSize", sparkSize);
    r.Field("time", time);
}

void UI_StarBurst::OnEnable() {
    if (!flashSprite.empty()) Flash();
    Random& random = gameObject().runtime().random();
    // The max avoids a division by zero. With 14 sparks the step is about 25.7 degrees and the
    // jitter at most 7.7 either way, so neighbours stay at least 10 degrees apart.
    const float step = 360.0f / static_cast<float>(std::max(sparks, 1));
    for (int i = 0; i < sparks; ++i) {
        const float angle = step * static_cast<float>(i) + random.Range(-step * 0.3f, step * 0.3f);
        Spark(angle, distance * random.Range(0.7f, 1.1f), random.Range(-200.0f, 200.0f));
    }
}

void UI_StarBurst::Spark(float angle, float reach, float spin) {
    Image* image = MakePicture(gameObject(), "Spark", sparkSprite, sparkSize);
    GameObject* spark = &image->gameObject();
    Ref<Image> ref = Ref<Image>::From(image);
    const float radians = angle * 3.14159265f / 180.0f;
    const Vector2 to{std::cos(radians) * reach, std::sin(radians) * reach};
    auto* rect = spark->GetComponent<RectTransform>();
    Ref<RectTransform> rectRef = Ref<RectTransform>::From(rect);
    Tween::Value(spark, 0.0f, 1.0f, time).SetEase(Ease::OutCubic).OnUpdate([ref, rectRef, to, spin](float t) {
        if (rectRef) {
            rectRef->SetAnchoredPosition(to * t);
            rectRef->transform().SetLocalRotation(spin * t);
            // Grows from 0 to full size over the first fifth of the progress, then shrinks to 0.4:
            // at t = 0.6 the scale is 0.7.
            const float scale = t < 0.2f ? t / 0.2f : 1.0f - 0.6f * (t - 0.2f) / 0.8f;
            rectRef->transform().SetLocalScale({scale, scale});
        }
        // Opaque up to 0.6, then fading evenly: at t = 0.8 the alpha is 0.5.
        if (ref) ref->color.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    });
    // The extra 0.05 seconds let the tween take its last step before the object goes.
    Destroy(spark, time + 0.05f);
}

void UI_StarBurst::Flash() {
    Image* image = MakePicture(gameObject(), "Flash", flashSprite, distance * 1.6f);
    GameObject* flash = &image->gameObject();
    Ref<Image> ref = Ref<Image>::From(image);
    flash->transform().SetLocalScale({0.2f, 0.2f});
    // The swelling ends at four fifths of the time, while the fade below runs to the end.
    Tween::Scale(flash, 1.0f, time * 0.8f).SetEase(Ease::OutCubic);
    Tween::Value(flash, 0.9f, 0.0f, time).SetEase(Ease::InQuad).OnUpdate([ref](float a) {
        if (ref) ref->color.a = a;
    });
    Destroy(flash, time + 0.05f);
}

}  // namespace vk
