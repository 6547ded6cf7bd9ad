#include "menus/LoadingSceneController.h"

#include "analytics/GameAnalytics.h"
#include "audio/AudioController.h"
#include "core/Globals.h"
#include "core/SceneNames.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "localization/LanguageController.h"
#include "menus/GameNotice.h"
#include "menus/LoadingCanvasController.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "profile/UserPreferences.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(LoadingSceneController);

void LoadingSceneController::Start() {
    StartRoutine(StartUp());
}

Routine LoadingSceneController::StartUp() {
    GameAnalytics::Initialize();
    UserPreferences::instance();  // its first frame reads the local profile
    GameNotice::instance();       // from the first save on, a failed one is shown

    co_await Wait::Seconds(kServicesDelay);

    Globals::instance();
    LanguageController::instance();
    SkinsManager::instance();
    AudioController::instance();
    GameModeDataManager::instance();
    GameProgress::instance();

    if (UserPreferences* prefs = UserPreferences::instance()) {
        // Run on the profile's own object: its play-time clock outlives this scene.
        RoutineHandle init = prefs->StartRoutine(prefs->InitializePlayerData());
        co_await init;
        prefs->playerData.gameRuns = SaturatingAdd(prefs->playerData.gameRuns, 1);
        prefs->Save();
    }

    finished_ = true;
    LoadingCanvasController::LoadScene(scenes::kMainMenu);
}

}  // namespace vk
