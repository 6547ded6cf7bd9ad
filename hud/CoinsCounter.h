#pragma once
// The coins collected in a room, with a bounce on every coin: the plank and the coin picture swell
// and the picture tips over a little, then both settle back. Collectible coins call
// IncrementCounter; the tuning values come from scene data.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class RectTransform;
class Text;

class CoinsCounter : public Component {
    VK_COMPONENT(CoinsCounter)
public:
    static constexpr float kScaleDelay = 0.02f;
    static constexpr float kRotationDelay = 0.05f;

    int counterValue = 0;
    Ref<RectTransform> CounterPlank;
    Ref<RectTransform> CounterImage;
    Ref<Text> CounterText;

    float plankScaleModifier = 1.2f;
    float imageScaleModifier = 1.3f;
    float plankMaxScale = 1.3f;
    float imageMaxScale = 1.6f;
    float angleGain = 12.0f;
    float plankMaxAngle = 30.0f;
    float plankScaleRetractModifier = 8.0f;
    float imageScaleRetractModifier = 8.0f;
    float plankRotationRetractModifier = 6.0f;

    float scaleDelay = kScaleDelay;
    float rotationDelay = kRotationDelay;
    Vector2 baseScale{1.0f, 1.0f};
    float baseRotation = 0.0f;

    int CoinsCount() const { return counterValue; }

    void Awake() override;
    void Update() override;
    void IncrementCounter(int value);
    void Reflect(Reflector& r) override;

private:
    void ShowValue();
};

}  // namespace vk
