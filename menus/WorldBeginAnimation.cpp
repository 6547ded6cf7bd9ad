/*
 * Plays the entrance by turning three progress values into positions, colours and alpha. Start
 * records where the picture belongs, launches the tweens and then puts each part at progress 0.
 * The Apply methods work out the look from the progress and the stored end values alone, so
 * nothing adds up from frame to frame and each can be called with any progress.
 */
#include "menus/WorldBeginAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(WorldBeginAnimation);

void WorldBeginAnimation::Reflect(Reflector& r) {
    r.Field("texts", texts);
    r.Field("backgroundImage", backgroundImage);
    r.Field("generalImage", generalImage);
    r.Field("gridImage", gridImage);
    r.Field("backgroundStartColor", backgroundStartColor);
    r.Field("backgroundEndColor", backgroundEndColor);
    r.Field("gridStartColor", gridStartColor);
    r.Field("gridEndColor", gridEndColor);
    r.Field("generalAnimationTime", generalAnimationTime);
    r.Field("lightAnimationTime", lightAnimationTime);
    r.Field("lightDelay", lightDelay);
    r.Field("textAnimationTime", textAnimationTime);
    r.Field("textAnimationDelay", textAnimationDelay);
}

void WorldBeginAnimation::Start() {
    if (generalImage)
        if (RectTransform* rect = generalImage->rectTransform()) {
            // The template's position is the goal, so it must be read before ApplySwing(0) moves
            // the picture away.
            generalDestination = rect->anchoredPosition();
            const Vector2 size = rect->size();
            // One width right and one height down, measured from the anchor and not from the goal:
            // a picture of 800 by 600 starts at (800, -600).
            generalStartPosition = {size.x, -size.y};
        }
    GameObject* self = &gameObject();
    Tween::Value(self, 0.0f, 1.0f, generalAnimationTime).SetEase(Ease::OutSine).OnUpdate([this](float p) {
        ApplySwing(p);
    });
    // With the default times the light runs from 0.5 to 1.5 seconds and so ends after the swing.
    Tween::Value(self, 0.0f, 1.0f, lightAnimationTime)
        .SetDelay(lightDelay)
        .SetEase(Ease::OutSine)
        .OnUpdate([this](float p) { ApplyLight(p); });
    Tween::Value(self, 0.0f, 1.0f, textAnimationTime)
        .SetDelay(textAnimationDelay)
        .SetEase(Ease::OutSine)
        .OnUpdate([this](float p) { ApplyText(p); });
    // The delayed tweens would leave their parts at the template's look until they begin.
    ApplySwing(0.0f);
    ApplyLight(0.0f);
    ApplyText(0.0f);
}

void WorldBeginAnimation::ApplySwing(float p) {
    if (!generalImage) return;
    RectTransform* rect = generalImage->rectTransform();
    if (!rect) return;
    rect->SetAnchoredPosition(generalStartPosition + (generalDestination - generalStartPosition) * p);
    // The turn unwinds along with the move: -45 degrees at the start, -22.5 at half progress,
    // upright at the end.
    rect->transform().SetLocalRotation(kSwingStartAngle * (1.0f - p));
}

void WorldBeginAnimation::ApplyLight(float p) {
    if (backgroundImage) backgroundImage->color = Color::Lerp(backgroundStartColor, backgroundEndColor, p);
    if (gridImage) gridImage->color = Color::Lerp(gridStartColor, gridEndColor, p);
}

void WorldBeginAnimation::ApplyText(float p) {
    // Sets the alpha alone, so each text keeps its own colour.
    for (const auto& text : texts)
        if (text) text->color.a = p;
}

}  // namespace vk
