/*
 * Shows a won skin or an amount of coins in a pop-up and passes on the player's answer. Awake
 * hides the content, then an opener calls InitializeAsSkin or InitializeAsCoins to fill it and
 * start the entrance, and SetDuplicate as well when the prize turns into coins. The motions are
 * separate timed tweens whose callbacks hold a Ref and test it, since the panel may be gone when
 * they fire. OK runs the action set by OverrideOkButtonAction, or else goes to the
 * PrizeWheelController in the scene. Leaving fades the shade and then destroys the panel's object.
 */
#include "rewards/PrizePanelController.h"

#include "ads/AdsController.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/PrizeWheelController.h"
#include "rewards/RewardEffects.h"
#include "skins/SkinData.h"

namespace vk {

VK_REGISTER_COMPONENT(PrizePanelController);

namespace {
// The turn starts at once and lasts 1.3 s, while the pop waits 1.0 s and takes 0.3 s. Both end
// together, and the content is still at scale zero for the first second of the turn.
constexpr float kTurnTime = 1.3f;
constexpr float kInDelay = 1.0f, kShadeTime = 0.2f, kPopTime = 0.3f;
constexpr float kDuplicateDelay = 1.0f, kGreyTime = 0.4f, kStampFade = 0.2f, kStampTime = 0.2f;
constexpr float kStampScale = 3.0f, kBeforeSlide = 1.0f, kSlideTime = 0.25f;
constexpr float kBeforeCoin = 0.2f, kCoinTime = 0.3f;
const Color kGrey{0.45f, 0.45f, 0.45f, 1.0f};

// A null object, or one without a RectTransform, gives an empty Ref, which the slide callbacks
// test for.
Ref<RectTransform> RectOf(GameObject* object) {
    return Ref<RectTransform>::From(object ? object->GetComponent<RectTransform>() : nullptr);
}

// Fades from white, whatever colour the image has now. A missing image is skipped, so the caller
// may pass both pictures without knowing which one is in use.
void Grey(const Ref<Image>& image, float delay) {
    Image* i = image.get();
    if (!i) return;
    Ref<Image> target = image;
    Tween::Value(&i->gameObject(), Color::White(), kGrey, kGreyTime)
        .SetDelay(delay)
        .SetEase(Ease::OutExpo)
        .OnUpdate([target](Color c) {
            if (Image* t = target.get()) t->color = c;
        });
}
}  // namespace

void PrizePanelController::Reflect(Reflector& r) {
    r.Field("bronzeBg", bronzeBg);
    r.Field("silverBg", silverBg);
    r.Field("goldenBg", goldenBg);
    r.Field("bronzeColor", bronzeColor);
    r.Field("silverColor", silverColor);
    r.Field("goldenColor", goldenColor);
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("ScalableContent", ScalableContent);
    r.Field("PrizeText", PrizeText);
    r.Field("SkinImage", SkinImage);
    r.Field("GunImage", GunImage);
    r.Field("CoinsAmounText", CoinsAmounText);
    r.Field("BrighterCoin", BrighterCoin);
    r.Field("DuplicateText", DuplicateText);
    r.Field("CuttingMask", CuttingMask);
    r.Field("CoinsImage", CoinsImage);
    r.Field("SkinButton", SkinButton);
    r.Field("ADButtons", ADButtons);
    r.Method("OnOkButtonPressed", [this] { OnOkButtonPressed(); });
    r.Method("OnAdButtonPressed", [this] { OnAdButtonPressed(); });
}

// Hidden until animated in, so an opener may initialise the panel right after creating it.
void PrizePanelController::Awake() {
    if (CanvasGroup* shade = ShadowPanel.get()) shade->alpha = 0.0f;
    if (GameObject* content = ScalableContent.get()) {
        content->transform().SetLocalScale({0.0f, 0.0f});
        // The resting tilt is read before any tween changes it; AnimatePanel later turns the
        // content from this angle to 0.
        startingRot = content->transform().localRotation();
    }
    if (GameObject* label = DuplicateText.get()) label->SetActive(false);
}

void PrizePanelController::Start() {
    // registered_ keeps the manager's answer, so Unregister only takes back a registration that
    // was accepted.
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    // The advert is checked once, here. One that finishes loading later does not bring the button
    // back.
    if (!AdsController::RewardedAdLoaded()) HideAdButton();
}

// May be called repeatedly: the back key unregisters first and OnDestroy comes here again, finding
// the flag cleared. The manager is not touched while the game is quitting.
void PrizePanelController::Unregister() {
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

void PrizePanelController::OnDestroy() {
    Unregister();
}

void PrizePanelController::InitializeAsSkin(const SkinData* skin) {
    // Without a skin the entrance never starts, so the panel stays hidden.
    if (!skin) return;
    const bool gun = skin->type == SkinPartType::Gun;
    if (Image* image = GunImage.get()) image->gameObject().SetActive(gun);
    if (Image* image = SkinImage.get()) image->gameObject().SetActive(!gun);
    if (Image* image = (gun ? GunImage : SkinImage).get()) image->sprite = skin->previewImage;
    // Bronze is the fallback for grades other than silver and golden.
    const std::string* background = &bronzeBg;
    Color title = bronzeColor;
    if (skin->skinGrade == SkinGrade::GOLDEN) {
        background = &goldenBg;
        title = goldenColor;
    } else if (skin->skinGrade == SkinGrade::SILVER) {
        background = &silverBg;
        title = silverColor;
    }
    if (GameObject* content = ScalableContent.get())
        if (Image* image = content->GetComponent<Image>()) image->sprite = *background;
    if (Text* text = PrizeText.get()) text->color = title;
    AnimatePanel(true);
}

void PrizePanelController::InitializeAsCoins(int amount) {
    AnimatePanel(true);
    UpdateCoinAmount(amount);
}

// Serves both a coin prize and the refund of a duplicate; 250 is shown as "+ 250". The text object
// is switched on here because a skin prize may have it hidden.
void PrizePanelController::UpdateCoinAmount(int coins) {
    if (Text* text = CoinsAmounText.get()) {
        text->gameObject().SetActive(true);
        text->SetText("+ " + std::to_string(coins));
    }
}

void PrizePanelController::AnimatePanel(bool animateIn) {
    // Only the entrance has a turn; the fade and the pop run in both directions.
    if (animateIn) {
        if (GameObject* content = ScalableContent.get()) {
            Ref<GameObject> target = ScalableContent;
            Tween::Value(content, startingRot, 0.0f, kTurnTime)
                .SetEase(Ease::OutExpo)
                .OnUpdate([target](float a) {
                    if (GameObject* t = target.get()) t->transform().SetLocalRotation(a);
                });
        }
    }
    FadeBackground(animateIn);
    PopPanel(animateIn);
}

void PrizePanelController::FadeBackground(bool fadesIn) {
    if (fadesIn) {
        RewardEffects::Fade(ShadowPanel, 0.0f, 1.0f, kShadeTime, kInDelay, Ease::OutExpo);
        return;
    }
    // Marks the panel as on its way out, so that another OK press with no wheel in the scene does
    // not start a second exit.
    leaving_ = true;
    Ref<GameObject> self = gameObject().ref();
    RewardEffects::Fade(ShadowPanel, 1.0f, 0.0f, kShadeTime, 0.0f, Ease::OutExpo, [self] {
        if (GameObject* o = self.get()) Runtime::Current().Destroy(o);
    });
}

void PrizePanelController::PopPanel(bool popsIn) {
    // The entrance waits for kInDelay and plays its sound when the pop ends; the exit starts at
    // once and is silent.
    if (popsIn)
        RewardEffects::ScaleTo(ScalableContent.get(), 0.0f, 1.0f, kPopTime, kInDelay, Ease::OutBack,
                               [] { RewardEffects::PlaySound("snd_wheel_prize_panel"); });
    else
        RewardEffects::ScaleTo(ScalableContent.get(), 1.0f, 0.0f, kPopTime, 0.0f, Ease::OutSine);
}

void PrizePanelController::HideAdButton() {
    if (GameObject* ad = ADButtons.get()) ad->SetActive(false);
    if (GameObject* plain = SkinButton.get()) plain->SetActive(true);
}

// Comes on top of InitializeAsSkin: the refund replaces the amount text, and isDuplicate is later
// handed to the wheel with the OK press.
void PrizePanelController::SetDuplicate(int coins) {
    if (Image* coin = CoinsImage.get(); coin && !BrighterCoin.empty()) coin->sprite = BrighterCoin;
    isDuplicate = true;
    UpdateCoinAmount(coins);
    DuplicateSequence();
}

// Every step is timed from the call, so the coin rises 2.85 s after it whatever the frame rate.
void PrizePanelController::DuplicateSequence() {
    Grey(SkinImage, kDuplicateDelay);
    Grey(GunImage, kDuplicateDelay);
    Ref<PrizePanelController> self = Ref<PrizePanelController>::From(this);
    Ref<GameObject> label = DuplicateText;
    GameObject* owner = &gameObject();
    // The label's alpha rises from 1.0 s to 1.2 s, and the end of that fade starts the stamp.
    RewardEffects::Value(
        owner, 0.0f, 1.0f, kStampFade, kDuplicateDelay, Ease::OutExpo,
        [label](float a) {
            if (GameObject* l = label.get())
                if (CanvasGroup* group = l->GetComponent<CanvasGroup>()) group->alpha = a;
        },
        [self] {
            if (PrizePanelController* p = self.get()) p->StampLabel();
        });
    // A tween of zero length used as a timer: at 1.0 s it plays the sound and switches on the
    // label, hidden since Awake, at three times its size.
    RewardEffects::Value(
        owner, 0.0f, 1.0f, 0.0f, kDuplicateDelay, Ease::Linear, [](float) {},
        [label] {
            RewardEffects::PlaySound("snd_wheel_duplicate");
            if (GameObject* l = label.get()) {
                l->SetActive(true);
                l->transform().SetLocalScale({kStampScale, kStampScale});
            }
        });
    // 1.0 + 0.2 + 0.2 + 1.0 puts the slide at 2.4 s. It ends at 2.65 s, and 0.2 s later the coin
    // rises.
    const float slideAt = kDuplicateDelay + kStampFade + kStampTime + kBeforeSlide;
    // This x is read once and used for all three parts, so pictures and label go down in one
    // column. It comes from GunImage even when a body skin is shown, or is 0 without one.
    const float x = GunImage ? RectOf(&GunImage->gameObject())->anchoredPosition().x : 0.0f;
    GameObject* parts[] = {SkinImage ? &SkinImage->gameObject() : nullptr,
                           GunImage ? &GunImage->gameObject() : nullptr, DuplicateText.get()};
    for (GameObject* part : parts) {
        Ref<RectTransform> rect = RectOf(part);
        RewardEffects::Value(owner, 0.0f, kSlideDepth, kSlideTime, slideAt, Ease::OutSine,
                             [rect, x](float y) {
                                 if (RectTransform* r = rect.get()) r->SetAnchoredPosition({x, y});
                             });
    }
    if (Image* coin = CoinsImage.get())
        RewardEffects::MoveY(RectOf(&coin->gameObject()), 0.0f, kCoinRise, kCoinTime,
                             slideAt + kSlideTime + kBeforeCoin, Ease::OutBack);
}

// The stamp lands, then the label goes under the mask so that it leaves with the picture.
void PrizePanelController::StampLabel() {
    Ref<GameObject> label = DuplicateText;
    Ref<GameObject> mask = CuttingMask;
    RewardEffects::ScaleTo(label.get(), kStampScale, 1.0f, kStampTime, 0.0f, Ease::OutSine, [label, mask] {
        // This happens at about 1.4 s, a full second before the slide that needs the label under
        // the mask.
        if (label && mask) label->transform().SetParent(&mask->transform(), true);
    });
}

void PrizePanelController::OverrideOkButtonAction(std::function<void()> action) {
    // The flag is never cleared, so once an action has been set OK does not go to the wheel, even
    // after the action is spent.
    overrideOkButtonAction = true;
    overriddenOkButtonAction = std::move(action);
}

void PrizePanelController::OnOkButtonPressed() {
    RewardEffects::PlaySound("snd_button");
    if (!overrideOkButtonAction) {
        // With a wheel in the scene this method does not close the panel; the wheel is told of the
        // claim and whether it was a duplicate.
        if (PrizeWheelController* wheel = gameObject().runtime().FindObjectOfType<PrizeWheelController>())
            wheel->OnClaimRewardPressed(isDuplicate);
        else if (!leaving_)
            AnimatePanel(false);  // nobody to hand the prize to: at least let the player go on
        return;
    }
    if (!overriddenOkButtonAction) return;
    // The action is moved out and the member cleared before the call, so a second press during the
    // exit, or one made from inside the action, returns above and nothing is paid twice. The
    // explicit null is needed because a moved-from function is not guaranteed to be empty.
    auto action = std::move(overriddenOkButtonAction);
    overriddenOkButtonAction = nullptr;
    action();
    AnimatePanel(false);
}

void PrizePanelController::OnAdButtonPressed() {
    RewardEffects::PlaySound("snd_button");
    // Only the wheel can double a prize; without one the press just makes its sound.
    if (PrizeWheelController* wheel = gameObject().runtime().FindObjectOfType<PrizeWheelController>())
        wheel->OnDoubleRewardPressed();
}

void PrizePanelController::OnBackAction() {
    // Unregistering comes first, so the panel is already off the back list when the OK action runs
    // and perhaps opens something else.
    Unregister();
    OnOkButtonPressed();
}

}  // namespace vk
