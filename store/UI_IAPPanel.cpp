/*
 * Builds the shop from a template, or returns the one already open, and moves its parts in and out
 * with tweens. Start puts the parts in their hidden places and Animate(true) brings them in from
 * there; OnBackAction runs Animate(false) and destroys the object after a delay. Two flags steer
 * the end: closing_ lets the way out begin only once, and registered_ keeps the back manager's
 * registration paired with one removal.
 */
#include "store/UI_IAPPanel.h"

#include "audio/AudioController.h"
#include "core/MenuScreens.h"
#include "menus/BackManager.h"
#include "menus/NotchFinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "store/IAPController.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_IAPPanel);

namespace {
// Runs during static initialisation, so the menu table can open the shop without calling this
// class directly. The bool exists only to make the call happen.
const bool registered = MenuScreens::Register(MenuScreen::Shop, [] { UI_IAPPanel::CrateIAPPanel(); });

struct Move {
    float time, delay;
    Ease ease;
};
// In and out, per element: backdrop alpha, top bar, sections, close button.
constexpr Move kShadowIn{0.6f, 0.0f, Ease::Linear}, kShadowOut{0.4f, 0.1f, Ease::Linear};
constexpr Move kTopIn{0.3f, 0.1f, Ease::OutCubic}, kTopOut{0.4f, 0.0f, Ease::OutCubic};
constexpr Move kSectionsIn{0.3f, 0.15f, Ease::OutBack}, kSectionsOut{0.4f, 0.0f, Ease::OutBack};
constexpr Move kCloseIn{0.5f, 0.2f, Ease::OutBack}, kCloseOut{0.2f, 0.0f, Ease::Linear};

// Starts one tween owned by the panel's object, so a single Tween::Cancel on that object stops all
// four. Unscaled time keeps it moving while the game's time scale is zero.
void Tweened(GameObject* owner, const Move& m, float from, float to, std::function<void(float)> apply) {
    Tween::Value(owner, from, to, m.time)
        .SetDelay(m.delay)
        .SetEase(m.ease)
        .SetUnscaled()
        .OnUpdate(std::move(apply));
}
}  // namespace

void UI_IAPPanel::Reflect(Reflector& r) {
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("ScalableContent", ScalableContent);
    r.Field("TopPanel", TopPanel);
    r.Field("BackButton", BackButton);
    r.Field("coinsText", coinsText);
    r.Method("OnBackAction", [this] { OnBackAction(); });
}

UI_IAPPanel* UI_IAPPanel::CrateIAPPanel() {
    (void)registered;
    Runtime& runtime = Runtime::Current();
    // A panel on its way out is passed over, so opening the shop again during its closing delay
    // builds a fresh one.
    for (UI_IAPPanel* open : runtime.FindObjectsOfType<UI_IAPPanel>())
        if (!open->Closing()) return open;
    // The tiles read their prices from the store controller.
    IAPController::EnsureCreated();
    const char* path = NotchFinder::IsNotch() ? kNotchTemplate : kTemplate;
    GameObject* obj = Templates::Instantiate(path);
    UI_IAPPanel* panel = obj ? obj->GetComponent<UI_IAPPanel>() : nullptr;
    if (!panel) {
        Log::Error(std::string("Shop: ") + path + " has no UI_IAPPanel");
        // An object without the component has nothing that could close it, so it must not stay in
        // the scene.
        if (obj) runtime.Destroy(obj);
    }
    return panel;
}

void UI_IAPPanel::Awake() {
    PlayerCurrency::OnMoneyValueChanged.Register(this, "shop-coins", [this] { UpdateCoins(); });
}

void UI_IAPPanel::OnDestroy() {
    PlayerCurrency::OnMoneyValueChanged.Unregister(this, "shop-coins");
    // OnBackAction has already cleared registered_ when the panel was closed normally; this covers
    // a panel destroyed some other way.
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

// The canvas height in canvas units. Unless the scaler matches height exactly (1), width is taken
// as the fixed side: a reference width of 1080 on a 1440x2960 screen gives 1080 / 1440 * 2960 =
// 2220. Without a scaler or a screen width it is 1920, which also avoids dividing by zero.
float UI_IAPPanel::ComputeScreenHeight() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (!scaler || width <= 0.0f) return 1920.0f;
    if (scaler->matchWidthOrHeight != 1.0f) return scaler->referenceResolution.x / width * height;
    return scaler->referenceResolution.y;
}

void UI_IAPPanel::SetY(RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

// The hidden pose must be set before Animate(true), which reads the current values as its starting
// points; ScreenHeight comes first because the sections are hidden exactly that far down.
void UI_IAPPanel::Start() {
    ScreenHeight = ComputeScreenHeight();
    if (CanvasGroup* shadow = ShadowPanel.get()) shadow->alpha = 0.0f;
    SetY(ScalableContent.get(), -ScreenHeight);
    if (RectTransform* close = BackButton.get()) close->transform().SetLocalScale({0.0f, 0.0f});
    SetY(TopPanel.get(), kTopPanelHiddenY);
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    if (RectTransform* root = gameObject().GetComponent<RectTransform>()) root->ApplyLayout(true);
    Animate(true);
    UpdateCoins();
}

// Each tween starts from where its part is now, not from a fixed end, so closing halfway through
// the way in does not make the parts jump.
void UI_IAPPanel::Animate(bool in) {
    GameObject* self = &gameObject();
    const float sectionsFrom = ScalableContent ? ScalableContent->anchoredPosition().y : 0.0f;
    const float topFrom = TopPanel ? TopPanel->anchoredPosition().y : 0.0f;
    const float shadowFrom = ShadowPanel ? ShadowPanel->alpha : 0.0f;
    const float closeFrom = BackButton ? BackButton->transform().localScale().x : 0.0f;
    Tweened(self, in ? kShadowIn : kShadowOut, shadowFrom, in ? 1.0f : 0.0f, [this](float v) {
        if (CanvasGroup* shadow = ShadowPanel.get()) shadow->alpha = v;
    });
    Tweened(self, in ? kTopIn : kTopOut, topFrom, in ? 0.0f : kTopPanelHiddenY,
            [this](float v) { SetY(TopPanel.get(), v); });
    Tweened(self, in ? kSectionsIn : kSectionsOut, sectionsFrom, in ? 0.0f : -ScreenHeight,
            [this](float v) { SetY(ScalableContent.get(), v); });
    Tweened(self, in ? kCloseIn : kCloseOut, closeFrom, in ? 1.0f : 0.0f, [this](float v) {
        if (RectTransform* close = BackButton.get()) close->transform().SetLocalScale({v, v});
    });
}

void UI_IAPPanel::OnBackAction() {
    if (closing_) return;
    closing_ = true;
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
    // The way in may still be running; its tweens would go on writing the same values as those of
    // the way out.
    Tween::Cancel(&gameObject());
    Animate(false);
    // The delay of 0.6 s outlasts the slowest part of the way out, the backdrop with 0.1 s delay
    // plus 0.4 s.
    Runtime::Current().Destroy(&gameObject(), kDestroyDelay);
}

void UI_IAPPanel::UpdateCoins() {
    if (Text* text = coinsText.get()) text->SetText(std::to_string(PlayerCurrency::Money()));
}

}  // namespace vk
