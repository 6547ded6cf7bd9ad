#include "menus/MainMenuController.h"

#include "audio/AudioController.h"
#include "core/SceneNames.h"
#include "core/SessionState.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "levels/GameplayeHelper.h"
#include "menus/LoadingCanvasController.h"
#include "menus/RODO.h"
#include "menus/UI_WorldBegin.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"

namespace vk {

VK_SESSION_STATE(MainMenuController) {
    MainMenuController::hasToOpenPicker = false;
    MainMenuController::lastPlayedMode = GameMode::Non;
}

VK_REGISTER_COMPONENT(MainMenuController);

namespace {
constexpr double kWorldIntroTime = 3.0;

void PlayButtonSound() {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}
}  // namespace

void MainMenuController::Reflect(Reflector& r) {
    r.Field("worldBeginPrefab", worldBeginPrefab);
    r.Method("OnPlayButtonPressed", [this] { OnPlayButtonPressed(); });
    r.Method("OnLevelsButtonPressed", [this] { OnLevelsButtonPressed(); });
}

void MainMenuController::Awake() {
    RODO::TryOpenRODOPanel();
}

void MainMenuController::OnPlayButtonPressed() {
    if (starting_) return;  // the world intro is already counting down
    PlayButtonSound();
    GameProgress* progress = GameProgress::instance();
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    GameModeProgress* standard = progress ? progress->GetProgress(GameMode::Standard) : nullptr;
    const GameModeData* modeData = catalogues ? catalogues->GetGameModeData(GameMode::Standard) : nullptr;
    const LevelProgress* last = standard ? standard->LastUnlockedLevel() : nullptr;
    const LevelData* level = (last && modeData) ? modeData->GetLevel(last->absoluteLevelId) : nullptr;
    if (!level) {
        OnLevelsButtonPressed();
        return;
    }
    GameplayeHelper::InitializeGameData(GameMode::Standard, *level);
    if (GameplayeHelper::NeedShowPapers(*level)) {
        starting_ = true;
        StartRoutine(WorldIntroThenPlay(level->worldId));
    } else {
        LoadingCanvasController::LoadScene(scenes::kGameRoom);
    }
}

void MainMenuController::OnLevelsButtonPressed() {
    // The level picker comes with the full menu; until then the menu has no picker to open.
    Log::Warning("Main menu: the level picker is not available");
}

Routine MainMenuController::WorldIntroThenPlay(int worldId) {
    if (!worldBeginPrefab.empty())
        if (GameObject* obj = Templates::Instantiate(worldBeginPrefab))
            if (auto* intro = obj->GetComponent<UI_WorldBegin>()) intro->InitializePanel(worldId);
    co_await Wait::RealSeconds(kWorldIntroTime);
    LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

}  // namespace vk
