#pragma once
// The skins menu: the player browses bodies or guns, sees which are locked, owned and equipped,
// tries one on the paper-doll figure and equips an owned one with a press. Skins are won on the
// prize wheel, which this menu opens for the spin price shown. It lives in rewards/ rather than
// skins/ because it opens the prize wheel and needs the menus' back key and sounds.
#include <map>
#include <string>
#include <vector>

#include "core/SkinsMenuEvents.h"
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "profile/SkinKeyValuePair.h"
#include "rewards/PrizePool.h"

namespace vk {

class GameObject;
class Image;
class RectTransform;
class SetData;
class SkinButton;
class SkinData;
class SkinTypeButton;
class SkinsManager;
class Text;

class SkinsMenu : public Component, public IBackAction, public SkinsMenuEvents {
    VK_COMPONENT(SkinsMenu)
public:
    static constexpr const char* kTemplate = "Prefabs/UI/SkinsPanel/SkinsPanel";
    static constexpr const char* kNotchTemplate = "Prefabs/UI/SkinsPanel/SkinsPanelNotchAdjusted";
    static constexpr float kCloseTime = 0.4f;

    std::string skinButtonPrefab;
    std::vector<Ref<GameObject>> skinsButtonsHolders;  // COMMON, SILVER, GOLDEN
    std::vector<Ref<SkinTypeButton>> skinTypeButtons;
    Ref<RectTransform> Content;
    Ref<Image> bodyImage;
    Ref<Image> armImage;
    Ref<Image> gunImage;
    Ref<RectTransform> ScalableContent;
    Ref<GameObject> BackButton;
    std::string prizeWheel;
    std::string basicPrizePool = PrizePool::kAssetPath;
    Ref<Text> PriceText;

    std::vector<Ref<SkinButton>> skinButtons;
    int buttonsPoolPosition = 0;
    SkinsManager* skinsManager = nullptr;
    std::map<SkinPartType, std::vector<SkinData*>> skinsPartDictionary;
    SkinData* chosenSkinData = nullptr;
    SetData* chosenSetData = nullptr;
    SkinButton* previousSelected = nullptr;
    float ScreenWidth = 1080.0f;

    // Opens the menu from its template (the notch variant on a notched screen).
    static SkinsMenu* Open();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ActivateButtonSetsForType(SkinPartType type);
    void SkinButtonPressed(SkinButton* button);
    void EquipSkin(SkinData* data);
    void EquipSelectedSkin();
    void SkinPreview(SkinData* skinData);
    void ResetPreview();
    void SetPreviewSkinPart(const SkinData* skin);
    void RefreshSkinButtons();
    // Moves the selection frame to `button`.
    void Select(SkinButton* button);
    void OpenPrizeWheel();
    void SetWheelPrice();
    void OnBackAction() override;
    void AnimatePanel(bool goesIn);
    SkinPartType shownType() const { return shownType_; }

    void Reflect(Reflector& r) override;

private:
    SkinButton* NextPooledButton();
    void ReturnPooledButtons();
    float ComputeScreenWidth() const;
    Routine DestroyAfterClose();

    bool registered_ = false;
    bool closing_ = false;
    SkinPartType shownType_ = SkinPartType::Body;
};

}  // namespace vk
