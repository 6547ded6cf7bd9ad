/*
 * Turns a failed level or scene into one of two outcomes: the run ends, or the player lands in the
 * main menu with a notice waiting. Both entry points first offer the failure to the headless run
 * and do nothing more if it takes it.
 */
#include "session/UnloadableContent.h"

#include "core/Globals.h"
#include "core/SceneNames.h"
#include "localization/StringIds.h"
#include "menus/GameNotice.h"
#include "menus/LoadingCanvasController.h"
#include "menus/MainMenuController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "session/HeadlessLevelRun.h"

namespace vk::UnloadableContent {

void LevelFailed(Runtime& runtime) {
    if (HeadlessLevelRun::EndForUnplayable(runtime)) return;
    Log::Error("The level cannot be played (see above); back to the level picker");
    // The menu's static fields are set before its scene is requested, so they are in place when it
    // starts. Without Globals, lastPlayedMode keeps its earlier value.
    MainMenuController::hasToOpenPicker = true;
    if (Globals* globals = Globals::IsQuitting() ? nullptr : Globals::instance())
        MainMenuController::lastPlayedMode = globals->gameData.Mode();
    GameNotice::Show(StringIds::Notice_LevelUnloadable);
    LoadingCanvasController::LoadScene(scenes::kMainMenu);
}

void SceneFailed(Runtime& runtime, const std::string& sceneName) {
    if (HeadlessLevelRun::EndForUnplayable(runtime)) return;
    // The fallback below needs the main menu, so falling back from its own failure would fail
    // again and again.
    if (sceneName == scenes::kMainMenu || sceneName == scenes::kLoading) {
        Log::Error("Without the scene '" + sceneName + "' the game cannot go on");
        Application::Quit(HeadlessLevelRun::kContentFaultExitCode);
        return;
    }
    Log::Error("The scene '" + sceneName + "' cannot be shown (see above); back to the main menu");
    GameNotice::Show(StringIds::Notice_LevelUnloadable);
    runtime.LoadScene(scenes::kMainMenu);
}

}  // namespace vk::UnloadableContent
