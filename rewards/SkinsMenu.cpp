/*
 * Fills a panel with skin tiles for one type at a time and keeps a preview figure in step with
 * what is equipped or tried. Choosing a tab resets the preview, hides the pooled tiles and deals
 * them out again for that type's skins, sorted by grade. Tiles report back through Select,
 * SkinPreview and EquipSkin, and the equipped skins themselves live in SkinsManager. Awake fetches
 * the skins before Start shows the first tab. Closing runs once, guarded by closing_, and the
 * object is destroyed after its slide out.
 */
#include "rewards/SkinsMenu.h"

#include <algorithm>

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
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/PrizeWheelController.h"
#include "rewards/RewardEffects.h"
#include "rewards/SkinButton.h"
#include "rewards/SkinTypeButton.h"
#include "skins/SkinData.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(SkinsMenu);

namespace {

// Initialising this constant registers the opener during static initialisation, so other screens
// can open the menu without including this class.
const bool registered = MenuScreens::Register(MenuScreen::SkinsMenu, [] { SkinsMenu::Open(); });

constexpr float kInTime = 0.3f, kInDelay = 0.15f, kBackInTime = 0.5f, kBackInDelay = 0.2f;
constexpr float kOutTime = 0.4f, kBackOutTime = 0.2f;

// The clamp gives one index for both the sort and the choice of holder: a grade of 5 counts as 2
// and a negative one as 0.
int GradeIndex(const SkinData* skin) {
    return std::clamp(static_cast<int>(skin->skinGrade), 0, 2);
}

}  // namespace

void SkinsMenu::Reflect(Reflector& r) {
    r.Field("skinButtonPrefab", skinButtonPrefab);
    r.Field("skinsButtonsHolders", skinsButtonsHolders);
    r.Field("skinTypeButtons", skinTypeButtons);
    r.Field("Content", Content);
    r.Field("bodyImage", bodyImage);
    r.Field("armImage", armImage);
    r.Field("gunImage", gunImage);
    r.Field("ScalableContent", ScalableContent);
    r.Field("BackButton", BackButton);
    r.Field("prizeWheel", prizeWheel);
    r.Field("basicPrizePool", basicPrizePool);
    r.Field("PriceText", PriceText);
    r.Method("OnBackAction", [this] { OnBackAction(); });
    r.Method("OpenPrizeWheel", [this] { OpenPrizeWheel(); });
    r.Method("EquipSelectedSkin", [this] { EquipSelectedSkin(); });
}

// The button that opens the menu makes the click.
SkinsMenu* SkinsMenu::Open() {
    const char* path = NotchFinder::IsNotch() ? kNotchTemplate : kTemplate;
    GameObject* made = Templates::Instantiate(path);
    // An instantiated template without the component gives null here, and the error names the path
    // that was tried.
    SkinsMenu* menu = made ? made->GetComponentInChildren<SkinsMenu>(true) : nullptr;
    if (!menu) Log::Error(std::string("No skins menu in ") + path);
    return menu;
}

void SkinsMenu::Awake() {
    // The singletons are not asked for while the game is quitting. With no manager the menu still
    // opens, but it has no skins to list and cannot equip.
    skinsManager = SkinsManager::IsQuitting() ? nullptr : SkinsManager::instance();
    if (skinsManager) skinsPartDictionary = skinsManager->GetSkinsSplitedByType();
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    SkinsMenuOpenned.Rise();
}

void SkinsMenu::Start() {
    // The width comes first, since both the parking position and the slide in AnimatePanel are
    // measured with it.
    ScreenWidth = ComputeScreenWidth();
    if (RectTransform* content = ScalableContent.get())
        content->SetAnchoredPosition({-ScreenWidth, content->anchoredPosition().y});
    // The back button starts at zero size because AnimatePanel grows it from 0 to 1.
    if (GameObject* back = BackButton.get()) back->transform().SetLocalScale({0.0f, 0.0f});
    AnimatePanel(true);
    SetWheelPrice();
    SkinPartType first = SkinPartType::Body;
    // The first tab decides which type is shown on opening; Body is used when there is no tab to
    // ask.
    if (!skinTypeButtons.empty() && skinTypeButtons.front()) first = skinTypeButtons.front()->skinType;
    ActivateButtonSetsForType(first);
}

// Canvas units across the screen, as the canvas scaler sees it.
float SkinsMenu::ComputeScreenWidth() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler) return 1080.0f;
    // Only a scaler that matches height alone needs the calculation below; otherwise the reference
    // width is used. With a reference height of 1920 on a 1080 by 2400 screen, the width is 1920 /
    // 2400 * 1080 = 864 units.
    if (scaler->matchWidthOrHeight != 1.0f) return scaler->referenceResolution.x;
    // The lower bound of 1 prevents a division by zero when the screen reports no height.
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return scaler->referenceResolution.y / h * static_cast<float>(Screen::width());
}

void SkinsMenu::OnDestroy() {
    // Gone without closing (a scene change): whoever follows the menu still hears it went.
    if (!closing_) SkinsMenuClosed.Rise();
    // After OnBackAction the flag is already set, so listeners hear of the closing once and not
    // again on destruction.
    closing_ = true;
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

// Tiles are hidden and kept for reuse instead of being destroyed. Resetting the position makes
// NextPooledButton hand them out from the front again.
void SkinsMenu::ReturnPooledButtons() {
    for (const Ref<SkinButton>& button : skinButtons)
        if (SkinButton* b = button.get()) b->gameObject().SetActive(false);
    buttonsPoolPosition = 0;
    if (RectTransform* content = Content.get()) content->ApplyLayout(true);
}

// Reuses the tile at the pool position or makes a new one at the end of the pool. With 5 tiles in
// the pool and 7 skins to show, the first five calls wake old tiles and the last two instantiate.
// Returns null when the template yields no SkinButton.
SkinButton* SkinsMenu::NextPooledButton() {
    const size_t slot = static_cast<size_t>(buttonsPoolPosition);
    if (slot < skinButtons.size() && skinButtons[slot]) {
        ++buttonsPoolPosition;
        skinButtons[slot]->gameObject().SetActive(true);
        return skinButtons[slot].get();
    }
    Transform* parent = Content ? &Content->transform() : &transform();
    GameObject* made = skinButtonPrefab.empty() ? nullptr : Templates::Instantiate(skinButtonPrefab, parent);
    SkinButton* button = made ? made->GetComponent<SkinButton>() : nullptr;
    if (!button) {
        Log::Error("SkinsMenu: no skin tile in '" + skinButtonPrefab + "'");
        // The object is already parented in the list, so it has to be removed or it would stay
        // there as an empty entry.
        if (made) Runtime::Current().Destroy(made);
        return nullptr;
    }
    skinButtons.push_back(Ref<SkinButton>::From(button));
    buttonsPoolPosition = static_cast<int>(skinButtons.size());
    return button;
}

// Rebuilds the whole list for a type. The tiles must go back to the pool before any is taken, or
// the previous tab's tiles would stay visible after the new ones.
void SkinsMenu::ActivateButtonSetsForType(SkinPartType type) {
    shownType_ = type;
    ResetPreview();
    for (const Ref<SkinTypeButton>& tab : skinTypeButtons)
        if (SkinTypeButton* t = tab.get()) t->SetActiveState(t->skinType == type);
    ReturnPooledButtons();
    // The tile remembered here is about to be reused for another skin, so the old selection must
    // be forgotten.
    previousSelected = nullptr;
    // A copy is sorted, which leaves the stored order alone. A type without an entry gives an
    // empty list, and the tab simply shows no tiles.
    std::vector<SkinData*> skins = skinsPartDictionary[type];
    // A stable sort keeps the manager's order among skins of equal grade.
    std::stable_sort(skins.begin(), skins.end(),
                     [](const SkinData* a, const SkinData* b) { return GradeIndex(a) < GradeIndex(b); });
    for (SkinData* skin : skins) {
        SkinButton* button = NextPooledButton();
        // The template that failed once would fail for the remaining skins too, so the loop stops
        // instead of logging the same error for each.
        if (!button) break;
        button->gameObject().name = "Skin Button " + skin->name;
        button->Initialize(this, type, skin, nullptr);
        button->RefreshImages();
        button->Animate();
        // The selection frame starts on the equipped skin, and the tile is remembered so that
        // Select can take the frame off it.
        if (skinsManager && skinsManager->IsEquipped(skin)) {
            button->SetSelected(true);
            previousSelected = button;
        }
        const size_t grade = static_cast<size_t>(GradeIndex(skin));
        // A tile whose grade has no holder stays under the parent it already has.
        if (grade < skinsButtonsHolders.size() && skinsButtonsHolders[grade])
            button->transform().SetParent(&skinsButtonsHolders[grade]->transform(), false);
    }
}

void SkinsMenu::SkinButtonPressed(SkinButton* button) {
    if (button) button->ButtonPressed();
}

void SkinsMenu::Select(SkinButton* button) {
    // The old tile loses its frame first; pressing the selected tile again skips this and just
    // sets the frame once more.
    if (previousSelected && previousSelected != button) previousSelected->SetSelected(false);
    previousSelected = button;
    if (button) button->SetSelected(true);
}

void SkinsMenu::EquipSkin(SkinData* data) {
    if (!data || !skinsManager) return;
    // Equipping comes first because ResetPreview reads the current skins back from the manager.
    skinsManager->EquipSkin(data);
    ResetPreview();
    RefreshSkinButtons();
}

void SkinsMenu::EquipSelectedSkin() {
    if (chosenSkinData) EquipSkin(chosenSkinData);
}

void SkinsMenu::SkinPreview(SkinData* skinData) {
    // Starting from the equipped pair means that only the tried part differs: trying a gun shows
    // it with the equipped body.
    ResetPreview();
    SetPreviewSkinPart(skinData);
    chosenSkinData = skinData;
}

void SkinsMenu::ResetPreview() {
    if (!skinsManager) return;
    SetPreviewSkinPart(skinsManager->CurrentSkin(SkinPartType::Gun));
    SetPreviewSkinPart(skinsManager->CurrentSkin(SkinPartType::Body));
}

// Changes only the images that belong to the skin's type. A gun's asset is used directly as its
// sprite, while a body's asset names an atlas that holds separate body and arm sprites. A missing
// atlas is logged and the figure keeps its previous look.
void SkinsMenu::SetPreviewSkinPart(const SkinData* skin) {
    if (!skin) return;
    if (skin->type == SkinPartType::Gun) {
        if (Image* gun = gunImage.get()) gun->sprite = skin->assetObject;
        return;
    }
    if (skin->type != SkinPartType::Body) return;
    const SpriteAtlas* atlas = Renderer::Of(gameObject().runtime()).sprites().FindAtlas(skin->assetObject);
    if (!atlas) {
        Log::Error("SkinsMenu: no atlas " + skin->assetObject);
        return;
    }
    if (Image* body = bodyImage.get()) body->sprite = atlas->SpriteNameFor("body");
    if (Image* arm = armImage.get()) arm->sprite = atlas->SpriteNameFor("arm");
}

void SkinsMenu::RefreshSkinButtons() {
    // Hidden pool tiles are skipped; they are initialised and refreshed when a tab takes them
    // again.
    for (const Ref<SkinButton>& button : skinButtons)
        if (SkinButton* b = button.get(); b && b->gameObject().activeSelf()) b->RefreshImages();
    if (previousSelected) previousSelected->SetSelected(true);
}

void SkinsMenu::OpenPrizeWheel() {
    RewardEffects::PlaySound("snd_button");
    const std::string path = prizeWheel.empty() ? PrizeWheelController::kTemplate : prizeWheel;
    // The wheel is given a reference to this menu, so it can reach back to the screen that opened
    // it.
    if (PrizeWheelController* wheel = PrizeWheelController::Open(path))
        wheel->skinsMenu = Ref<SkinsMenu>::From(this);
}

void SkinsMenu::SetWheelPrice() {
    if (Text* text = PriceText.get())
        text->SetText(std::to_string(PrizePool::Load(basicPrizePool).SpinPrice));
}

void SkinsMenu::OnBackAction() {
    if (closing_) return;
    // Set before anything else, so a second back press during the slide out does nothing.
    closing_ = true;
    RewardEffects::PlaySound("snd_button");
    AnimatePanel(false);
    // Leaving the back manager now, and not at destruction, means a further back press is not sent
    // to a menu that is already going.
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
    SkinsMenuClosed.Rise();
}

void SkinsMenu::AnimatePanel(bool goesIn) {
    RectTransform* content = ScalableContent.get();
    if (content) {
        Ref<RectTransform> target = ScalableContent;
        Tween::Cancel(&content->gameObject());
        // The slide starts from the current x, so closing during the opening slide turns round
        // without a jump. Only x is animated; y is read again at each update.
        Tween::Value(&content->gameObject(), content->anchoredPosition().x, goesIn ? 0.0f : -ScreenWidth,
                     goesIn ? kInTime : kOutTime)
            .SetDelay(goesIn ? kInDelay : 0.0f)
            .SetEase(Ease::OutBack)
            .OnUpdate([target](float x) {
                if (RectTransform* t = target.get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
            });
    }
    if (goesIn)
        RewardEffects::ScaleTo(BackButton.get(), 0.0f, 1.0f, kBackInTime, kBackInDelay, Ease::OutBack);
    else
        RewardEffects::ScaleTo(BackButton.get(), 1.0f, 0.0f, kBackOutTime, 0.0f, Ease::Linear);
    // The wait starts together with the slide, and kCloseTime equals kOutTime at 0.4 seconds, so
    // the panel is gone from view when it is destroyed.
    if (!goesIn) StartRoutine(DestroyAfterClose());
}

Routine SkinsMenu::DestroyAfterClose() {
    co_await Wait::Seconds(kCloseTime);
    Runtime::Current().Destroy(&gameObject());
}

}  // namespace vk
