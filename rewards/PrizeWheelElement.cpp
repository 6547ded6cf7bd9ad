/*
 * Dresses one wheel segment with its prize, ticks as the segment turns and plays its shine
 * flashes. Awake finds the shine image and puts it out; the InitializeWith calls and SetUpAmount
 * then fill in the prize. The element rotation accessors use the angle within the parent, while
 * Update reads the overall angle, so a turning disc makes its segments tick. Both flashes go
 * through SetShine, and the landing flash chains itself through completion callbacks, with cycles
 * and nextCycleShineUp as its state.
 */
#include "rewards/PrizeWheelElement.h"

#include "localization/StringFormater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardEffects.h"
#include "rewards/WheelGeometry.h"
#include "skins/SkinData.h"

namespace vk {

VK_REGISTER_COMPONENT(PrizeWheelElement);

namespace {
constexpr float kShineTime = 0.15f;
// A segment arms itself on the lower half of a turn and ticks as it comes round past the top.
constexpr float kTickArmBelow = 180.0f;
constexpr float kTickAbove = 300.0f;
}  // namespace

float ElementArc(PrizeWheelElementSize size) {
    switch (size) {
        case PrizeWheelElementSize::Small_30_Degrees:
            return 30.0f;
        case PrizeWheelElementSize::Bonus_45_Degress:
            return 45.0f;
        case PrizeWheelElementSize::Medium_60_Degress:
            return 60.0f;
    }
    // Reached only by a value outside the enum, since each named size returns above.
    return 0.0f;
}

void PrizeWheelElement::Reflect(Reflector& r) {
    r.Field("size", size);
    r.Field("type", type);
    r.Field("amount", amount);
    r.Field("amountTextComponent", amountTextComponent);
    r.Field("skinImageComponent", skinImageComponent);
    r.Field("bronzeSkinSprite", bronzeSkinSprite);
    r.Field("silverSkinSprite", silverSkinSprite);
    r.Field("goldenSkinSprite", goldenSkinSprite);
    r.Field("cycles", cycles);
}

void PrizeWheelElement::Awake() {
    if (Transform* shine = transform().Find(kShineName))
        elementImageShine = Ref<Image>::From(shine->gameObject().GetComponent<Image>());
    if (Image* shine = elementImageShine.get()) shine->color.a = 0.0f;
}

void PrizeWheelElement::Update() {
    // The wheel turns towards smaller angles, so a segment at 10 degrees arms, then ticks once it
    // has passed 0 and wrapped to, say, 350. It cannot arm again until it has come down below 180,
    // which keeps it to one tick a turn.
    const float z = WheelGeometry::Normalized(transform().rotation());
    if (!waitingForTickSound) {
        if (z < kTickArmBelow) waitingForTickSound = true;
    } else if (z > kTickAbove) {
        waitingForTickSound = false;
        RewardEffects::PlaySound("snd_wheel_tick");
    }
}

void PrizeWheelElement::ShowPreview(SkinData* skinData) {
    Image* image = skinImageComponent.get();
    if (!image || !skinData) return;
    image->sprite = skinData->previewImage;
    image->SetNativeSize();
}

// A null skin is stored too but leaves the look as it was. Only body skins get a background by
// grade; others keep the one already there.
void PrizeWheelElement::InitializeWithSkin(SkinData* skinData) {
    skin = skinData;
    ShowPreview(skinData);
    if (!skinData || skinData->type != SkinPartType::Body) return;
    Image* background = gameObject().GetComponent<Image>();
    if (!background) return;
    switch (skinData->skinGrade) {
        case SkinGrade::GOLDEN:
            background->sprite = goldenSkinSprite;
            break;
        case SkinGrade::SILVER:
            background->sprite = silverSkinSprite;
            break;
        default:
            background->sprite = bronzeSkinSprite;
            break;
    }
    background->SetNativeSize();
}

// Sets the skin and its picture but leaves the background alone, whatever the grade.
void PrizeWheelElement::InitializeWithSkinBonus(SkinData* skinData) {
    skin = skinData;
    ShowPreview(skinData);
}

void PrizeWheelElement::SetUpAmount(int value) {
    amount = value;
    if (Text* text = amountTextComponent.get()) text->SetText(StringFormater::NumberThousandSpaces(value));
}

void PrizeWheelElement::SetElementRotation(float angle) {
    transform().SetLocalRotation(angle);
}

float PrizeWheelElement::GetElementRotation() const {
    return WheelGeometry::Normalized(transform().localRotation());
}

std::string PrizeWheelElement::GetSkinSprite() const {
    const Image* image = skinImageComponent.get();
    return image ? image->sprite : std::string();
}

// Without a shine image the owner is null, and RewardEffects::Value then calls done at once, so a
// chain still runs to its end.
void PrizeWheelElement::SetShine(float from, float to, std::function<void()> done) {
    Ref<Image> target = elementImageShine;
    RewardEffects::Value(
        target ? &target->gameObject() : nullptr, from, to, kShineTime, 0.0f, Ease::OutQuad,
        [target](float a) {
            if (Image* t = target.get()) t->color.a = a;
        },
        std::move(done));
}

void PrizeWheelElement::ShineElement(bool in) {
    if (!in) {
        SetShine(1.0f, 0.0f, nullptr);
        return;
    }
    Ref<PrizeWheelElement> self = Ref<PrizeWheelElement>::From(this);
    SetShine(0.0f, 1.0f, [self] {
        if (PrizeWheelElement* e = self.get()) e->SetShine(1.0f, 0.0f, nullptr);
    });
}

void PrizeWheelElement::StartShineAnimation() {
    // Ends a flash still running on this image, so that two tweens do not both write its alpha.
    if (Image* shine = elementImageShine.get()) Tween::Cancel(&shine->gameObject());
    cycles = 4;
    nextCycleShineUp = true;
    NextShineCycle();
}

// Rise, rise, fall, rise: the segment ends lit.
void PrizeWheelElement::NextShineCycle() {
    // The count ends the chain. From 4 it drops to 3 and rises with the flag unchanged, to 2 and
    // rises and turns the flag, to 1 and falls, to 0 and rises; the fifth call returns here. At
    // 0.15 s each, the flash takes 0.6 s.
    if (cycles <= 0) return;
    --cycles;
    RewardEffects::PlaySound("snd_wheel_tick_end");
    const bool up = nextCycleShineUp || cycles == 3;
    if (cycles < 3) nextCycleShineUp = !nextCycleShineUp;
    Ref<PrizeWheelElement> self = Ref<PrizeWheelElement>::From(this);
    SetShine(up ? 0.0f : 1.0f, up ? 1.0f : 0.0f, [self] {
        if (PrizeWheelElement* e = self.get()) e->NextShineCycle();
    });
}

}  // namespace vk
