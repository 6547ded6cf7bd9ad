/*
 * Shows one short message at a time on a view that is created on first use and then reused.
 * Display sets the text and starts the countdown in left_, which Update runs down, fading and
 * finally hiding the view. Messages come from Show or from save failures that Update collects.
 */
#include "menus/GameNotice.h"

#include <algorithm>

#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(GameNotice);

void GameNotice::Show(const std::string& sectionName) {
    // Without a live instance the message is dropped, not kept for later.
    if (GameNotice* notice = instance()) notice->Display(LanguageController::Translated(sectionName));
}

void GameNotice::Update() {
    // Each failure was logged with its reason where it happened; the player needs it once.
    if (!SaveWriter::TakeFailures().empty())
        Display(LanguageController::Translated(StringIds::Notice_SaveFailed));
    if (left_ <= 0.0f) return;
    // Unscaled time lets the notice run out even while the game's time is paused.
    left_ -= Time::unscaledDeltaTime();
    // The quotient stays above 1, clamped to full alpha, until the last kFadeSeconds, and then
    // falls evenly to 0.
    SetAlpha(std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f));
    if (left_ <= 0.0f)
        if (GameObject* view = view_.get()) view->SetActive(false);
}

bool GameNotice::IsShown() const {
    GameObject* view = view_.get();
    return left_ > 0.0f && view && view->activeSelf();
}

void GameNotice::Display(const std::string& text) {
    // Also true if the view was destroyed, in which case the label and group are looked up afresh
    // with the new one.
    if (!view_) {
        GameObject* view = Templates::Instantiate(kTemplatePath);
        if (!view) return;  // logged by the template reader
        view->MarkPersistent();
        view_ = view->ref();
        label_ = Ref<Text>::From(view->GetComponentInChildren<Text>(true));
        group_ = Ref<CanvasGroup>::From(view->GetComponent<CanvasGroup>());
    }
    text_ = text;
    Log::Info("Notice: " + text);
    if (Text* label = label_.get()) label->SetText(text);
    view_->SetActive(true);
    SetAlpha(1.0f);
    // A notice arriving while another is shown replaces its text and gets the full time; nothing
    // is queued.
    left_ = kShownSeconds;
}

void GameNotice::SetAlpha(float alpha) {
    if (CanvasGroup* group = group_.get()) group->SetAlpha(alpha);
}

}  // namespace vk
