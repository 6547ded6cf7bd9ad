/*
 * Shows a panel about the level that grows and slides in, then shrinks, fades and destroys itself.
 * Awake records the resting height and hides the content, so it must run before AnimateIN, which
 * animates back to that height. Initialize should come before AnimateIN as well, because isBonus
 * decides the ending: a standard panel leaves by itself once it has grown, while a bonus panel
 * stays until OK is pressed. Both ways end in AnimateOUT, which acts once.
 */
#include "hud/LevelInfoPanel.h"

#include "audio/AudioController.h"
#include "core/Globals.h"
#include "core/SessionState.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_SESSION_STATE(LevelInfoPanel) {
    // The static would otherwise carry its value from one session into the next.
    LevelInfoPanel::lastLevelID = -1;
}

VK_REGISTER_COMPONENT(LevelInfoPanel);

void LevelInfoPanel::Reflect(Reflector& r) {
    r.Field("isBonus", isBonus);
    r.Field("levelNumberText", levelNumberText);
    r.Field("ammoInfoImage", ammoInfoImage);
    r.Field("StandardElements", StandardElements);
    r.Field("BonusElements", BonusElements);
    r.Field("OKButton", OKButton);
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("scalableContent", scalableContent);
    r.Field("backgroundFadeInTime", backgroundFadeInTime);
    r.Field("backgroundFadeInDelay", backgroundFadeInDelay);
    r.Field("backgroundFadeOutTime", backgroundFadeOutTime);
    r.Field("backgroundFadeOutDelay", backgroundFadeOutDelay);
    r.Field("scaleInTime", scaleInTime);
    r.Field("scaleInDelay", scaleInDelay);
    r.Field("scaleOutTime", scaleOutTime);
    r.Field("scaleOutDelay", scaleOutDelay);
    r.Field("slideInTime", slideInTime);
    r.Field("slideInDelay", slideInDelay);
    r.Field("slideOutTime", slideOutTime);
    r.Field("slideOutDelay", slideOutDelay);
    r.Method("OnOKButtonPressed", [this] { OnOKButtonPressed(); });
}

void LevelInfoPanel::Awake() {
    if (scalableContent) {
        // Read before the position is reset two lines below; in the other order the resting height
        // would be lost and the panel would slide to 0.
        finalPanelHeight = scalableContent->anchoredPosition().y;
        scalableContent->transform().SetLocalScale({0.0f, 0.0f});
        scalableContent->SetAnchoredPosition({scalableContent->anchoredPosition().x, 0.0f});
    }
    if (ShadowPanel) ShadowPanel->alpha = 0.0f;
}

void LevelInfoPanel::Initialize(bool bonus, const std::string& infoSprite) {
    isBonus = bonus;
    // An empty name keeps the picture set in the template.
    if (ammoInfoImage && !infoSprite.empty()) {
        ammoInfoImage->sprite = infoSprite;
        ammoInfoImage->SetNativeSize();
    }
    if (StandardElements) StandardElements->SetActive(!bonus);
    if (BonusElements) BonusElements->SetActive(bonus);
    if (!bonus && levelNumberText) {
        // Stays 0 when there are no Globals or no level data, and the label then shows level 0.
        int levelId = 0;
        if (Globals* globals = Globals::instance(); globals && globals->gameData.LevelData())
            levelId = globals->gameData.LevelData()->levelId;
        levelNumberText->SetText(LevelNumberText(levelId));
    }
}

std::string LevelInfoPanel::LevelNumberText(int levelId) {
    // Used as it stands when no LanguageController exists.
    std::string text = "LEVEL: {0}";
    if (LanguageController* language = LanguageController::instance())
        text = language->GetStringWithSpaces(StringIds::LevelInfo_Level);
    const std::string number = std::to_string(levelId);
    const size_t at = text.find("{0}");
    // A table without the placeholder still says which level it is.
    if (at == std::string::npos) return text + " " + number;
    // For level 7, "LEVEL: {0}" has the placeholder at index 7, and its three characters become
    // "7", giving "LEVEL: 7". Only the first placeholder is replaced.
    return text.replace(at, 3, number);
}

void LevelInfoPanel::AnimateIN() {
    GameObject* self = &gameObject();
    if (ShadowPanel) {
        Ref<CanvasGroup> shade = ShadowPanel;
        // Starts from the current alpha, not from a fixed 0. The tween belongs to the panel's
        // object while the shade is a separate Ref, so each update tests it.
        Tween::Value(self, shade->alpha, 1.0f, backgroundFadeInTime)
            .SetDelay(backgroundFadeInDelay)
            .SetEase(Ease::Linear)
            .OnUpdate([shade](float a) {
                if (shade) shade->alpha = a;
            });
    }
    // Runs when the scale-in completes; the slide is not waited for. How long a standard panel
    // stays readable therefore comes from the delays of the way out.
    auto scaled = [this] {
        if (!isBonus) AnimateOUT();
    };
    // With no content to grow there is no completion to wait for, so a standard panel starts to
    // leave at once.
    if (!scalableContent) {
        scaled();
        return;
    }
    Ref<RectTransform> body = scalableContent;
    Tween::Scale(&body->gameObject(), 1.0f, scaleInTime)
        .SetDelay(scaleInDelay)
        .SetEase(Ease::InOutBack)
        .OnComplete(scaled);
    Tween::Value(self, body->anchoredPosition().y, finalPanelHeight, slideInTime)
        .SetDelay(slideInDelay)
        .SetEase(Ease::InOutBack)
        .OnUpdate([body](float y) {
            if (body) body->SetAnchoredPosition({body->anchoredPosition().x, y});
        });
}

void LevelInfoPanel::AnimateOUT() {
    // OK can be pressed while a panel is already leaving by itself; a second pass would start
    // rival tweens on the same parts.
    if (out_) return;
    out_ = true;
    GameObject* self = &gameObject();
    Ref<GameObject> selfRef = self->ref();
    // Holds a Ref because the panel may be gone before the fade completes.
    auto remove = [selfRef] {
        if (selfRef) Runtime::Current().Destroy(selfRef.get());
    };
    if (ShadowPanel) {
        Ref<CanvasGroup> shade = ShadowPanel;
        Tween::Value(self, shade->alpha, 0.0f, backgroundFadeOutTime)
            .SetDelay(backgroundFadeOutDelay)
            .SetEase(Ease::Linear)
            .OnUpdate([shade](float a) {
                if (shade) shade->alpha = a;
            })
            .OnComplete(remove);
    } else {
        // Without a shade there is no fade to complete, so a timed destroy takes the same total,
        // delay plus fade time, and the content can still animate.
        Runtime::Current().Destroy(self, backgroundFadeOutDelay + backgroundFadeOutTime);
    }
    if (scalableContent) {
        Ref<RectTransform> body = scalableContent;
        // Shrinks to half size, not to nothing. Removal follows the shade's timing, so scale or
        // slide times longer than the fade are cut short.
        Tween::Scale(&body->gameObject(), 0.5f, scaleOutTime)
            .SetDelay(scaleOutDelay)
            .SetEase(Ease::InOutBack);
        Tween::Value(self, body->anchoredPosition().y, 0.0f, slideOutTime)
            .SetDelay(slideOutDelay)
            .SetEase(Ease::InOutBack)
            .OnUpdate([body](float y) {
                if (body) body->SetAnchoredPosition({body->anchoredPosition().x, y});
            });
    }
}

void LevelInfoPanel::OnOKButtonPressed() {
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    // Stops further presses, and their click sound, while the panel leaves.
    if (OKButton) OKButton->SetInteractable(false);
    AnimateOUT();
}

}  // namespace vk
