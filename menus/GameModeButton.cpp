/*
 * Shows a game mode as coming soon, locked or open, and passes presses on to the main menu. Awake
 * settles the coming-soon look, which SetUnlocked then leaves alone. For other modes SetUnlocked
 * fills both star labels and picks the look through ShowLook, either directly or at the end of the
 * Burst routine.
 */
#include "menus/GameModeButton.h"

#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(GameModeButton);

namespace {
void SetShown(const Ref<RectTransform>& element, bool shown) {
    if (RectTransform* rt = element.get()) rt->gameObject().SetActive(shown);
}

// Does nothing when the element or its text child is absent, so a button without star labels still
// works.
void SetChildText(const Ref<RectTransform>& element, const std::string& text) {
    RectTransform* rt = element.get();
    if (!rt) return;
    if (Text* label = rt->gameObject().GetComponentInChildren<Text>(true)) label->text = text;
}
}  // namespace

void GameModeButton::Reflect(Reflector& r) {
    r.Field("commingSoon", commingSoon);
    r.Field("gameMode", gameMode);
    r.Field("SoonImage", SoonImage);
    r.Field("StarsCounter", StarsCounter);
    r.Field("StarsRequired", StarsRequired);
    r.Field("explosionParticles", explosionParticles);
    r.Method("GameModeButtonPressed", [this] { GameModeButtonPressed(); });
}

void GameModeButton::Awake() {
    // Has to come before SetCommingSoon, which disables the button through this reference.
    modeButton = Ref<Button>::From(gameObject().GetComponent<Button>());
    if (commingSoon) SetCommingSoon();
}

void GameModeButton::Start() {
    // Hidden only now, so its label has been translated like every other.
    if (!commingSoon) SetShown(SoonImage, false);
}

void GameModeButton::SetCommingSoon() {
    if (Button* button = modeButton.get()) button->SetInteractable(false);
    SetShown(SoonImage, true);
    SetShown(StarsCounter, false);
    SetShown(StarsRequired, false);
}

void GameModeButton::SetUnlocked(bool unlock, bool withExplosion) {
    // Without this, an unlock would make a coming-soon button pressable and bring its star
    // elements back.
    if (commingSoon) return;
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    const GameModeData* data = catalogues ? catalogues->GetGameModeData(gameMode) : nullptr;
    GameProgress* progress = GameProgress::instance();
    GameModeProgress* modeProgress = progress ? progress->GetProgress(gameMode) : nullptr;
    const int won = modeProgress ? modeProgress->GetStarsInMode() : 0;
    // Missing progress or mode data counts as zero, so the counter can read "0/0" rather than
    // fail.
    const int most = data ? data->TotalStarsCountInMode() : 0;
    // The price of the mode is the star requirement of its first world.
    const WorldData* first = data ? data->GetWorld(1) : nullptr;
    // Both labels are filled whichever look follows, because Burst switches from one to the other
    // without writing text.
    SetChildText(StarsCounter, std::to_string(won) + "/" + std::to_string(most));
    SetChildText(StarsRequired, std::to_string(first ? first->starsToUnlock : 0));
    if (unlock && withExplosion) {
        StartRoutine(Burst());
        return;
    }
    ShowLook(unlock);
}

// Keeps the three parts in step: an open mode is pressable and shows its counter, a locked one is
// not and shows its requirement.
void GameModeButton::ShowLook(bool unlocked) {
    if (Button* button = modeButton.get()) button->SetInteractable(unlocked);
    SetShown(StarsCounter, unlocked);
    SetShown(StarsRequired, !unlocked);
}

Routine GameModeButton::Burst() {
    // The mode is already open, but the locked look stays for kBurstDelay, so the player sees the
    // change when the particles start.
    ShowLook(false);
    co_await Wait::Seconds(kBurstDelay);
    if (GameObject* burst = explosionParticles.get()) burst->SetActive(true);
    ShowLook(true);
}

void GameModeButton::GameModeButtonPressed() {
    // Without a menu reference the press is dropped.
    if (MainMenuController* menu = mainMenu.get()) menu->OnGameModeButtonPressed(gameMode);
}

}  // namespace vk
