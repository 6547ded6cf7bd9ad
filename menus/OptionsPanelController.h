#pragma once
// The options pop-up: sound and music switches (saved in the profile and heard at once), the
// privacy menu, the store page to rate the game, and the maker's other games (restoring purchases
// on iOS). Exit, or the back key, shrinks it away and destroys it.
#include <string>

#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class RectTransform;
class Text;

class OptionsPanelController : public Component, public IBackAction {
    VK_COMPONENT(OptionsPanelController)
public:
    static constexpr const char* kTemplate = "Prefabs/UI/OptionsPanel";
    static constexpr const char* kPrivacyMenu = "RODO_Privacy_Menu";
    static constexpr float kBackgroundAlpha = 0.91f;

    bool IsMusicOn = true;
    bool IsSoundOn = true;
    std::string SoundON, SoundOFF, MusicON, MusicOFF;
    Ref<Image> backgroundImage;
    Ref<Image> soundImage;
    Ref<Image> musicImage;
    Ref<RectTransform> menuPanel;
    Ref<Text> label;
    Ref<Text> privacyText;
    Ref<Text> rateText;
    Ref<Text> ourGamesText;
    bool currentlyInExit = false;

    // Builds the panel from a template; null (logged) when the template has no panel.
    static OptionsPanelController* Open(const std::string& templatePath = kTemplate);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    void SoundOnOff();
    void MusicOnOff();
    void OnPrivatePolicyButton();
    void OnRateAppButton();
    void OurGamesPressed();
    void OnOptionExit();
    void OnBackAction() override { OnOptionExit(); }

private:
    void ShowSwitches();
    void SetBackgroundAlpha(float alpha);
    void SetPanelScale(float scale);
    float BackgroundAlpha() const;
    float PanelScale() const;

    bool registered_ = false;
};

}  // namespace vk
