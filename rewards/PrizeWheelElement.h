#pragma once
// One segment of a prize wheel: coins, a body skin, a gun skin or the mega bonus. It shows its
// prize, flashes its shine, and ticks once per turn as it passes the pointer at the top.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class SkinData;
class Text;

enum class PrizeWheelElementType : std::int32_t { Coins = 0, Gun = 1, Skin = 2, Bonus = 3 };

enum class PrizeWheelElementSize : std::int32_t {
    Small_30_Degrees = 0,
    Bonus_45_Degress = 1,
    Medium_60_Degress = 2
};

// Degrees a segment of the size covers; 0 for a size the wheel does not know.
float ElementArc(PrizeWheelElementSize size);

class PrizeWheelElement : public Component {
    VK_COMPONENT(PrizeWheelElement)
public:
    static constexpr const char* kShineName = "ElementImageShine";

    PrizeWheelElementSize size = PrizeWheelElementSize::Bonus_45_Degress;
    PrizeWheelElementType type = PrizeWheelElementType::Coins;
    int amount = 0;
    SkinData* skin = nullptr;
    Ref<Text> amountTextComponent;  // optional
    Ref<Image> skinImageComponent;  // optional
    Ref<Image> elementImageShine;   // found when created
    std::string bronzeSkinSprite;   // backgrounds of a body skin by grade
    std::string silverSkinSprite;
    std::string goldenSkinSprite;
    int cycles = 4;
    bool nextCycleShineUp = true;
    bool waitingForTickSound = false;

    void Awake() override;
    void Update() override;

    void InitializeWithSkin(SkinData* skinData);
    void InitializeWithSkinBonus(SkinData* skinData);
    void SetUpAmount(int value);
    void SetElementRotation(float angle);
    float GetElementRotation() const;
    float GetElementDegress() const { return ElementArc(size); }
    std::string GetSkinSprite() const;
    // The landing flash: four quick shines with their ticks, ending lit.
    void StartShineAnimation();
    void ShineElement(bool in);
    void FlashHighlight() { ShineElement(true); }

    void Reflect(Reflector& r) override;

private:
    void ShowPreview(SkinData* skinData);
    void SetShine(float from, float to, std::function<void()> done);
    void NextShineCycle();
};

}  // namespace vk
