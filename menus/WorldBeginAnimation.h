#pragma once
// The world intro's entrance: the world's picture swings in from the lower right, the background
// and its grid light up from dark, and the texts fade in. Three progress tweens (sine ease-out)
// drive it; all three are at their start the frame the panel appears.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class Text;

class WorldBeginAnimation : public Component {
    VK_COMPONENT(WorldBeginAnimation)
public:
    static constexpr float kSwingStartAngle = -45.0f;  // degrees

    std::vector<Ref<Text>> texts;
    Ref<Image> backgroundImage;
    Ref<Image> generalImage;
    Ref<Image> gridImage;
    Color backgroundStartColor = Color::Black();
    Color backgroundEndColor = Color::White();
    Color gridStartColor = Color::Clear();
    Color gridEndColor = Color::White();
    float generalAnimationTime = 1.0f;
    float lightAnimationTime = 1.0f;
    float lightDelay = 0.5f;
    float textAnimationTime = 1.0f;
    float textAnimationDelay = 0.0f;

    // Taken at the start step.
    Vector2 generalDestination{0.0f, 0.0f};
    Vector2 generalStartPosition{0.0f, 0.0f};

    void Start() override;
    void Reflect(Reflector& r) override;

    void ApplySwing(float p);
    void ApplyLight(float p);
    void ApplyText(float p);
};

}  // namespace vk
