/*
 * Stores the mode and level as the session's data before anything else, holds for the world intro
 * if one is due, then hands over to the loading screen.
 */
#include "menus/LevelLaunch.h"

#include "core/SceneNames.h"
#include "levels/GameplayeHelper.h"
#include "menus/LoadingCanvasController.h"
#include "menus/UI_WorldBegin.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"

namespace vk::LevelLaunch {

// The arguments are taken by value because the routine suspends, and a reference could dangle
// meanwhile.
Routine Start(GameMode mode, LevelData level, std::string worldBeginPrefab) {
    GameplayeHelper::InitializeGameData(mode, level);
    if (GameplayeHelper::NeedShowPapers(level)) {
        if (!worldBeginPrefab.empty())
            if (GameObject* obj = Templates::Instantiate(worldBeginPrefab))
                if (auto* intro = obj->GetComponent<UI_WorldBegin>()) intro->InitializePanel(level.worldId);
        co_await Wait::RealSeconds(kWorldIntroTime);
    }
    LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

}  // namespace vk::LevelLaunch
