/*
 * Runs the announcement panel from fade-in to fade-out. Awake finds the animation, Start shows it
 * and registers for the back key, and OnDestroy withdraws that registration. OnBackAction only
 * starts the fade-out; destroyOnHide, set before the first fade, leaves the removal to the
 * animation.
 */
#include "menus/ModeUnlockedPanelController.h"

#include "core/SceneNames.h"
#include "menus/BackManager.h"
#include "menus/CanvasPanelAnimation.h"
#include "menus/LoadingCanvasController.h"
#include "menus/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(ModeUnlockedPanelController);

void ModeUnlockedPanelController::Reflect(Reflector& r) {
    r.Method("OnGoToModeButtonPressed", [this] { OnGoToModeButtonPressed(); });
    r.Method("OnBackAction", [this] { OnBackAction(); });
}

void ModeUnlockedPanelController::Awake() {
    panelAnimation = Ref<CanvasPanelAnimation>::From(gameObject().GetComponent<CanvasPanelAnimation>());
    // The level waits for the panel to be gone before its win panel.
    if (CanvasPanelAnimation* animation = panelAnimation.get()) animation->destroyOnHide = true;
}

void ModeUnlockedPanelController::Start() {
    if (CanvasPanelAnimation* animation = panelAnimation.get()) animation->FadeIn();
    // The back key closes the panel, not what lies under it.
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void ModeUnlockedPanelController::OnDestroy() {
    // The manager was given a raw pointer to this component, so it has to be withdrawn before the
    // component goes. During shutdown instance() is not called at all.
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void ModeUnlockedPanelController::OnGoToModeButtonPressed() {
    MenuSounds::PlayButton();
    LoadingCanvasController::LoadScene(scenes::kMainMenu);
}

void ModeUnlockedPanelController::OnBackAction() {
    CanvasPanelAnimation* animation = panelAnimation.get();
    // An ignored press returns before the click sound, so the player hears a click only when the
    // panel really starts to close.
    if (!animation || !animation->Interactable()) return;
    animation->FadeOut();
    MenuSounds::PlayButton();
}

}  // namespace vk
