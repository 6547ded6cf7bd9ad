/*
 * Drives the options pop-up from template to removal. Open builds it, Awake takes the back key and
 * writes the labels, and Start plays the opening and reads the two switches from the profile. Each
 * switch handler flips its flag, redraws, updates the profile and the audio, then saves. The link
 * buttons take their addresses from Globals and share one path for a missing address. OnOptionExit
 * gives the back key up at once, but the object lives on until the shrink animation ends.
 */
#include "menus/OptionsPanelController.h"

#include "audio/AudioController.h"
#include "core/Globals.h"
#include "core/PurchaseRestore.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "menus/MenuSounds.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/UserPreferences.h"

namespace vk {

VK_REGISTER_COMPONENT(OptionsPanelController);

namespace {
constexpr float kFadeTime = 0.2f, kGrowTime = 0.3f, kShrinkTime = 0.2f;

// A label the template does not supply is skipped, so layouts may leave some out.
void SetLabel(const Ref<Text>& text, const char* section) {
    if (Text* t = text.get()) t->SetText(LanguageController::Translated(section));
}

// Null while the game shuts down as well as when there is no instance, so callers must check the
// result.
Globals* LiveGlobals() {
    return Globals::IsQuitting() ? nullptr : Globals::instance();
}

// The address goes to the device as it is; the device opens web and store addresses only.
void OpenLink(const std::string& address, const char* what) {
    // Callers pass an empty string when Globals is gone, so that case also ends in this warning
    // and not in a call to the device.
    if (address.empty()) {
        Log::Warning(std::string("Options: no ") + what + " address on this platform");
        return;
    }
    Device::OpenURL(address);
}
}  // namespace

// IsSoundOn and IsMusicOn are not listed, because Start takes them from the player's profile.
void OptionsPanelController::Reflect(Reflector& r) {
    r.Field("SoundON", SoundON);
    r.Field("SoundOFF", SoundOFF);
    r.Field("MusicON", MusicON);
    r.Field("MusicOFF", MusicOFF);
    r.Field("backgroundImage", backgroundImage);
    r.Field("soundImage", soundImage);
    r.Field("musicImage", musicImage);
    r.Field("menuPanel", menuPanel);
    r.Field("label", label);
    r.Field("privacyText", privacyText);
    r.Field("rateText", rateText);
    r.Field("ourGamesText", ourGamesText);
    r.Method("SoundOnOff", [this] { SoundOnOff(); });
    r.Method("MusicOnOff", [this] { MusicOnOff(); });
    r.Method("OnPrivatePolicyButton", [this] { OnPrivatePolicyButton(); });
    r.Method("OnRateAppButton", [this] { OnRateAppButton(); });
    r.Method("OurGamesPressed", [this] { OurGamesPressed(); });
    r.Method("OnOptionExit", [this] { OnOptionExit(); });
}

OptionsPanelController* OptionsPanelController::Open(const std::string& templatePath) {
    GameObject* made = templatePath.empty() ? nullptr : Templates::Instantiate(templatePath);
    OptionsPanelController* panel =
        made ? made->GetComponentInChildren<OptionsPanelController>(true) : nullptr;
    // Reached both when nothing was built and when the built object holds no panel; in the second
    // case the object is destroyed so that it does not stay in the scene unowned.
    if (!panel) {
        Log::Error("No options panel in '" + templatePath + "'");
        if (made) Destroy(made);
    }
    return panel;
}

// Keeps the result of RegisterObject in registered_, so that OnOptionExit and OnDestroy unregister
// only a registration that was really made. Without Globals the labels fall back to the non-iOS
// wording.
void OptionsPanelController::Awake() {
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    const Globals* globals = LiveGlobals();
    const bool ios = globals && globals->ios;
    SetLabel(label, StringIds::Option_Title);
    SetLabel(privacyText, StringIds::Options_Privacy);
    SetLabel(rateText, StringIds::Options_RateApp);
    SetLabel(ourGamesText, ios ? StringIds::Options_Restore : StringIds::Options_OurGames);
}

// Closes the panel to zero scale and a clear background before the tweens start, so it is not seen
// at full size first. The tweens then run side by side, the background up to 0.91 and the scale to
// 1 with a slight overshoot.
void OptionsPanelController::Start() {
    SetPanelScale(0.0f);
    SetBackgroundAlpha(0.0f);
    // The callbacks hold a Ref and test it on each call, since the component may be destroyed
    // while a tween still runs.
    Ref<OptionsPanelController> me = SelfRef<OptionsPanelController>();
    GameObject* self = &gameObject();
    Tween::Value(self, 0.0f, kBackgroundAlpha, kFadeTime).SetEase(Ease::OutExpo).OnUpdate([me](float a) {
        if (me) me->SetBackgroundAlpha(a);
    });
    Tween::Value(self, 0.0f, 1.0f, kGrowTime).SetEase(Ease::OutBack).OnUpdate([me](float s) {
        if (me) me->SetPanelScale(s);
    });
    // Without a live profile both switches keep their default, on.
    if (const PlayerData* profile = UserPreferences::Live()) {
        IsSoundOn = profile->sound;
        IsMusicOn = profile->music;
    }
    ShowSwitches();
}

// Covers removal without OnOptionExit, such as a scene change; after a normal exit registered_ is
// already false and nothing is unregistered twice.
void OptionsPanelController::OnDestroy() {
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

void OptionsPanelController::ShowSwitches() {
    if (Image* sound = soundImage.get()) sound->sprite = IsSoundOn ? SoundON : SoundOFF;
    if (Image* music = musicImage.get()) music->sprite = IsMusicOn ? MusicON : MusicOFF;
}

// The profile gets the new value before the audio controller is told, because
// EnableDisableAllSounds is passed no state of its own.
void OptionsPanelController::SoundOnOff() {
    IsSoundOn = !IsSoundOn;
    ShowSwitches();
    PlayerData* profile = UserPreferences::Live();
    if (profile) profile->sound = IsSoundOn;
    // Effects already sounding (a laser's hum) follow the switch too.
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance()) audio->EnableDisableAllSounds();
    // The click is the first sound heard after switching on; switching off is silent.
    if (IsSoundOn) MenuSounds::PlayButton();
    // Saved last, and only when there is a profile to hold the choice; otherwise the switch lasts
    // only as long as this panel.
    if (profile) UserPreferences::SaveLive();
}

// Unlike the sound switch, this one clicks in both directions. Music is not stopped but set to
// volume 1 or 0.
void OptionsPanelController::MusicOnOff() {
    MenuSounds::PlayButton();
    IsMusicOn = !IsMusicOn;
    ShowSwitches();
    PlayerData* profile = UserPreferences::Live();
    if (profile) profile->music = IsMusicOn;
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance())
            audio->SetBackgroundVolume(IsMusicOn ? 1.0f : 0.0f, 0.0f);
    if (profile) UserPreferences::SaveLive();
}

void OptionsPanelController::OnPrivatePolicyButton() {
    MenuSounds::PlayButton();
    if (Resources::Exists(kPrivacyMenu)) {
        Templates::Instantiate(kPrivacyMenu);
        return;
    }
    // Without the privacy menu, what it would offer first: the policy itself.
    const Globals* globals = LiveGlobals();
    OpenLink(globals ? globals->privacyPolicyLink : "", "privacy policy");
}

void OptionsPanelController::OnRateAppButton() {
    MenuSounds::PlayButton();
    const Globals* globals = LiveGlobals();
    OpenLink(globals ? globals->rateAppLink : "", "rate-app");
}

// Tests the same ios flag that chose this button's label in Awake, so the text and the action
// agree: restore purchases on iOS, the other games' link elsewhere.
void OptionsPanelController::OurGamesPressed() {
    MenuSounds::PlayButton();
    const Globals* globals = LiveGlobals();
    if (globals && globals->ios) {
        if (!PurchaseRestore::Request()) Log::Warning("Options: no store to restore purchases with");
        return;
    }
    OpenLink(globals ? globals->ourGamesLink : "", "other games");
}

void OptionsPanelController::OnOptionExit() {
    // The panel stays alive while it shrinks, so a second press on exit must not start the closing
    // again.
    if (currentlyInExit) return;
    currentlyInExit = true;
    MenuSounds::PlayButton();
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    // Cleared so that OnDestroy, which follows when the shrink completes, does not unregister
    // again.
    registered_ = false;
    Ref<OptionsPanelController> me = SelfRef<OptionsPanelController>();
    GameObject* self = &gameObject();
    // An exit during the opening starts from where the opening had got to.
    Tween::Cancel(self);
    // If the opening had reached an alpha of 0.5, the fade runs from 0.5 to 0 and does not jump to
    // 0.91 first.
    Tween::Value(self, BackgroundAlpha(), 0.0f, kFadeTime).SetEase(Ease::OutExpo).OnUpdate([me](float a) {
        if (me) me->SetBackgroundAlpha(a);
    });
    // The shrink owns the removal: its completion destroys the object. It lasts 0.2, the same as
    // the fade, so neither is cut short.
    Tween::Value(self, PanelScale(), 0.0f, kShrinkTime)
        .SetEase(Ease::InOutQuad)
        .OnUpdate([me](float s) {
            if (me) me->SetPanelScale(s);
        })
        .OnComplete([me] {
            if (me) Destroy(&me->gameObject());
        });
}

void OptionsPanelController::SetBackgroundAlpha(float alpha) {
    if (Image* image = backgroundImage.get()) image->color.a = alpha;
}

void OptionsPanelController::SetPanelScale(float scale) {
    if (RectTransform* panel = menuPanel.get()) panel->transform().SetLocalScale({scale, scale});
}

// With no image the full value stands in; the setter ignores the tween's output then, and closing
// goes on as usual.
float OptionsPanelController::BackgroundAlpha() const {
    const Image* image = backgroundImage.get();
    return image ? image->color.a : kBackgroundAlpha;
}

// Reading x is enough, because SetPanelScale writes the same value to both axes.
float OptionsPanelController::PanelScale() const {
    const RectTransform* panel = menuPanel.get();
    return panel ? panel->transform().localScale().x : 1.0f;
}

}  // namespace vk
