/*
 * Fills the intro's heading, name and picture for one world and registers it for the back key,
 * which its empty OnBackAction then ignores. Start announces the intro through GameActions.
 * InitializePanel uses nothing that Awake or Start prepares, so it may be called before or after
 * them.
 */
#include "menus/UI_WorldBegin.h"

#include "core/GameActions.h"
#include "levels/GameModeDataManager.h"
#include "localization/LanguageController.h"
#include "menus/BackManager.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_WorldBegin);

void UI_WorldBegin::Reflect(Reflector& r) {
    r.Field("worldIdText", worldIdText);
    r.Field("worldNameText", worldNameText);
    r.Field("worldImage", worldImage);
    r.Field("worldImages", worldImages);
}

void UI_WorldBegin::Awake() {
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void UI_WorldBegin::Start() {
    GameActions::OnWorldBegin.Invoke();
}

void UI_WorldBegin::InitializePanel(int world) {
    worldId = world;
    // Worlds count from 1, so world 1 takes image 0; a number outside the list leaves the picture
    // as it was.
    if (worldImage && world >= 1 && world <= static_cast<int>(worldImages.size()))
        worldImage->sprite = worldImages[static_cast<size_t>(world - 1)];
    LanguageController* language =
        LanguageController::IsQuitting() ? nullptr : LanguageController::instance();
    // Without a language controller the key itself is shown.
    auto localized = [language](const std::string& key) { return language ? language->GetString(key) : key; };
    auto spaced = [language](const std::string& key) {
        return language ? language->GetStringWithSpaces(key) : key;
    };
    if (worldIdText) worldIdText->text = spaced("WorldBegin_Level") + std::to_string(world);
    if (worldNameText) {
        GameModeDataManager* catalogues = GameModeDataManager::instance();
        // The name comes from the standard mode's catalogue whatever mode is being played; a world
        // not found there leaves the name empty.
        const GameModeData* standard = catalogues ? catalogues->GetGameModeData(GameMode::Standard) : nullptr;
        const WorldData* data = standard ? standard->GetWorld(world) : nullptr;
        worldNameText->text = data ? localized(data->worldName) : "";
    }
}

}  // namespace vk
