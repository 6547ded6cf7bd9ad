/*
 * Keeps a running coin count on a label and bounces the plank and image around it.
 * IncrementCounter pushes scale and angle up at once and restarts two delays; Update counts the
 * delays down each frame and, once one is negative, eases its property back to rest. Awake must
 * record the rest pose before Update uses it, and both parts settle to this object's own scale and
 * rotation.
 */
#include "hud/CoinsCounter.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(CoinsCounter);

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // The clamp stops a long frame from overshooting: a dt of 0.2 with a modifier of 8 gives 1.6,
    // which becomes 1 and lands exactly on b.
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
// Uniform swell from the current x scale, never below the resting size of 1.
void Swell(Transform& t, float modifier, float maxScale) {
    // With the default plank values, repeated coins give 1.2, then 1.44 cut to 1.3. The inner max
    // keeps the upper bound at 1 or more, because std::clamp is undefined when its bounds cross.
    const float s = std::clamp(t.localScale().x * modifier, 1.0f, std::max(1.0f, maxScale));
    t.SetLocalScale({s, s});
}
}  // namespace

void CoinsCounter::Reflect(Reflector& r) {
    r.Field("counterValue", counterValue);
    r.Field("CounterPlank", CounterPlank);
    r.Field("CounterImage", CounterImage);
    r.Field("CounterText", CounterText);
    r.Field("plankScaleModifier", plankScaleModifier);
    r.Field("imageScaleModifier", imageScaleModifier);
    r.Field("plankMaxScale", plankMaxScale);
    r.Field("imageMaxScale", imageMaxScale);
    r.Field("angleGain", angleGain);
    r.Field("plankMaxAngle", plankMaxAngle);
    r.Field("plankScaleRetractModifier", plankScaleRetractModifier);
    r.Field("imageScaleRetractModifier", imageScaleRetractModifier);
    r.Field("plankRotationRetractModifier", plankRotationRetractModifier);
    r.Method("IncrementCounter", [this](const EventArg& a) { IncrementCounter(a.AsInt()); });
}

void CoinsCounter::Awake() {
    baseScale = transform().localScale();
    baseRotation = transform().localRotation();
    ShowValue();
}

void CoinsCounter::IncrementCounter(int value) {
    if (CounterPlank) Swell(CounterPlank->transform(), plankScaleModifier, plankMaxScale);
    if (CounterImage) {
        Transform& image = CounterImage->transform();
        Swell(image, imageScaleModifier, imageMaxScale);
        // With the defaults, quick coins tip the image to 12, 24 and then 30 degrees, not 36.
        image.SetLocalRotation(
            std::clamp(image.localRotation() + angleGain, 0.0f, std::max(0.0f, plankMaxAngle)));
    }
    // Each coin restarts both waits, so a fast run of coins holds the swollen pose until the run
    // ends.
    scaleDelay = kScaleDelay;
    rotationDelay = kRotationDelay;
    counterValue = SaturatingAdd(counterValue, value);
    ShowValue();
}

void CoinsCounter::Update() {
    const float dt = Time::deltaTime();
    // The test comes before the subtraction and zero does not pass: with frames of 0.02, a delay
    // of 0.02 skips two frames and retraction starts on the third.
    if (scaleDelay < 0.0f) {
        if (CounterPlank)
            CounterPlank->transform().SetLocalScale(
                Lerp(CounterPlank->transform().localScale(), baseScale, dt * plankScaleRetractModifier));
        if (CounterImage)
            CounterImage->transform().SetLocalScale(
                Lerp(CounterImage->transform().localScale(), baseScale, dt * imageScaleRetractModifier));
    }
    if (rotationDelay < 0.0f && CounterImage)
        CounterImage->transform().SetLocalRotation(
            Lerp(CounterImage->transform().localRotation(), baseRotation, dt * plankRotationRetractModifier));
    scaleDelay -= dt;
    rotationDelay -= dt;
}

void CoinsCounter::ShowValue() {
    if (CounterText) CounterText->SetText(std::to_string(counterValue));
}

}  // namespace vk
