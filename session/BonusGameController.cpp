/*
 * Runs a room that ends in a win after a single shot. Awake subscribes to the game's channels,
 * spawns the level and records the visit; Start then shows the information panel and opens input,
 * or leaves if the spawn failed. The first shot closes input, and the destroyed bullet leads to
 * RequestEndLevel, which announces the result and starts the win sequence. Two flags hold the
 * order together: specialPanelVisible lets the level end once, and isGameExiting lets one way out
 * win. Coins are paid only in OnNextLevel.
 */
#include "session/BonusGameController.h"

#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "core/LevelResult.h"
#include "core/SceneNames.h"
#include "hud/CoinsCounter.h"
#include "hud/LevelInfoPanel.h"
#include "hud/UI_WinPanel.h"
#include "levels/BonusLevelsLibrary.h"
#include "levels/CameraData.h"
#include "levels/LevelBackgroundManager.h"
#include "menus/LoadingCanvasController.h"
#include "menus/MainMenuController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "session/GameController.h"
#include "session/LevelPrefabData.h"
#include "session/UnloadableContent.h"

namespace vk {

VK_REGISTER_COMPONENT(BonusGameController);

namespace {
constexpr float kMusicVolumeInLevel = 0.37f;
constexpr float kMusicLowPassInLevel = 1610.0f;  // Hz

// The coroutines poll this each frame, so a panel ends the wait by being destroyed.
bool Exists(const Ref<GameObject>& obj) {
    return static_cast<bool>(obj) && !obj->isDestroyed();
}
}  // namespace

void BonusGameController::Reflect(Reflector& r) {
    r.Field("coinsCounter", coinsCounter);
    r.Field("levelInfoPanelPrefab", levelInfoPanelPrefab);
    r.Field("mainCamera", mainCamera);
    r.Field("levelBackground", levelBackground);
    r.Field("cameraData", cameraData);
    r.Field("winPanelPrefab", winPanelPrefab);
}

int BonusGameController::CollectedCoins() const {
    return coinsCounter ? coinsCounter->CoinsCount() : 0;
}

// With 40 coins and the multiplier granted, the loop runs twice: 40, 80, 120. The sum is built
// with SaturatingAdd because a plain multiplication could overflow an int.
int BonusGameController::CoinsToPay() const {
    const int coins = CollectedCoins();
    int paid = coins;
    if (coinMultiplierGranted)
        for (int i = 1; i < kCoinMultiplier; ++i) paid = SaturatingAdd(paid, coins);
    return paid;
}

// --- room creation --------------------------------------------------------------------------------

void BonusGameController::Awake() {
    // A library set before Awake is kept; otherwise the shared one is used, which carries the
    // level chosen by the game room.
    if (!bonusLevelsLibrary) bonusLevelsLibrary = &BonusLevelsLibrary::Shared();
    // Subscribing before the level is spawned means that nothing raised during its creation is
    // missed.
    RegisterHandlers();
    // A failure is only noted here, and the visit below is still recorded, so a level that cannot
    // be set up is marked as visited too.
    unplayable_ = !SpawnLevel();

    // Entering is visiting: a restart or a quit from here never offers the level again.
    if (UserPreferences* prefs = UserPreferences::instance()) {
        prefs->playerData.AddVisitedBonusLevel(bonusLevelsLibrary->spawnLevelMode,
                                               bonusLevelsLibrary->levelIndexToSpawn);
        prefs->Save();
    }

    if (AudioController* audio = AudioController::instance(); audio && audio->IsBackgroundPlaying()) {
        audio->SetBackgroundVolume(kMusicVolumeInLevel, 0.0f);
        audio->SetBackgroundLowPassFilter(kMusicLowPassInLevel);
    }
    // The flags behind this call are static and outlive a room. A won level leaves them on, which
    // would affect the single shot here.
    GameController::SetDestroyShots(false);
}

// Path, template and LevelPrefabData are required, and lacking one of them makes the room
// unplayable. The camera is optional: without one the level still counts as set up, but the fit
// and the background are skipped.
bool BonusGameController::SpawnLevel() {
    const std::string path = bonusLevelsLibrary->GetLevelToSpawn();
    if (path.empty()) return false;  // logged by the library
    GameObject* spawned = Templates::Instantiate(path);
    if (!spawned) {
        Log::Error("Bonus level template " + path + " could not be made");
        return false;
    }
    auto* prefabData = spawned->GetComponent<LevelPrefabData>();
    if (!prefabData) {
        Log::Error(spawned->name + " prefab doesn't have script LevelPrefabData which is really needed!");
        return false;
    }
    Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
    if (!camera) return true;
    // With no size for this level the camera keeps the width it has.
    if (auto size = CameraData::Load(cameraData).GetCameraSize(prefabData->levelSize))
        camera->FitWidth(*size);
    if (levelBackground) levelBackground->SetBackground(1);
    return true;
}

void BonusGameController::RegisterHandlers() {
    // The flag keeps a repeated call from subscribing twice, which would make one event run its
    // handler two times.
    if (registered_) return;
    registered_ = true;
    GameActions::OnBulletDestroyed.Register(this, &BonusGameController::RequestEndLevel);
    GameActions::OnPlayerShoot.Register(this, &BonusGameController::ShotsFired);
    GameActions::OnBackToMenu.Register(this, &BonusGameController::OnBackToMenu);
    GameActions::OnPlayNext.Register(this, &BonusGameController::OnNextLevel);
    GameActions::OnRestartLevel.Register(this, &BonusGameController::RestartLevel);
    // This channel takes a lambda, so the returned id is kept as the only means of removing it
    // later.
    multiplierListener_ = GameActions::CoinMultiplierGranted.Add([this] { ApplyCoinMultiplier(); });
}

void BonusGameController::UnregisterHandlers() {
    if (!registered_) return;
    registered_ = false;
    GameActions::OnBulletDestroyed.Unregister(this, &BonusGameController::RequestEndLevel);
    GameActions::OnPlayerShoot.Unregister(this, &BonusGameController::ShotsFired);
    GameActions::OnBackToMenu.Unregister(this, &BonusGameController::OnBackToMenu);
    GameActions::OnPlayNext.Unregister(this, &BonusGameController::OnNextLevel);
    GameActions::OnRestartLevel.Unregister(this, &BonusGameController::RestartLevel);
    GameActions::CoinMultiplierGranted.Remove(multiplierListener_);
}

void BonusGameController::OnDestroy() {
    // The channels outlive the room, so handlers left behind would be called on a destroyed
    // object.
    UnregisterHandlers();
}

void BonusGameController::Play(const std::string& sound) const {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play(sound);
}

// --- play -----------------------------------------------------------------------------------------

void BonusGameController::Start() {
    // As in the game room: the scene change that built this room is over, so the loading screen
    // takes the way back.
    if (unplayable_) {
        UnloadableContent::LevelFailed(gameObject().runtime());
        return;
    }
    StartRoutine(BonusStart());
}

// Holds input closed while the information panel is up. With no panel the loop ends at once and
// input opens straight away.
Routine BonusGameController::BonusStart() {
    Ref<GameObject> panel;
    if (!levelInfoPanelPrefab.empty())
        if (GameObject* obj = Templates::Instantiate(levelInfoPanelPrefab)) {
            // A Ref is held across the frames of waiting because the panel is destroyed in the
            // meantime.
            panel = obj->ref();
            if (auto* info = obj->GetComponent<LevelInfoPanel>()) {
                info->Initialize(true, "");
                info->AnimateIN();
            }
        }
    GameActions::OnInputEnableChanged.Rise(false);
    Play("snd_level_start");
    while (Exists(panel)) co_await Wait::Frame();
    GameActions::OnInputEnableChanged.Rise(true);
}

void BonusGameController::ShotsFired(GameObject* /*shot*/) {
    // Input closes on the first shot alone; the counter goes on and ends up in the level result.
    if (++shotsFired_ == 1) GameActions::OnInputEnableChanged.Rise(false);
}

void BonusGameController::RequestEndLevel() {
    // Once the end is requested or the room is being left, later destroyed bullets are ignored.
    // This keeps the completed level from being counted twice.
    if (!ActionsAllowed()) return;
    specialPanelVisible = true;
    GameActions::OnInputEnableChanged.Rise(false);
    if (UserPreferences* prefs = UserPreferences::instance()) {
        prefs->playerData.levelsCompleted = SaturatingAdd(prefs->playerData.levelsCompleted, 1);
        prefs->Save();
    }
    LevelResult result;
    result.outcome = LevelResult::Outcome::Win;
    result.shots = shotsFired_;
    // The result takes the coins as they are now, while the win panel reads them again after its
    // delay.
    result.coins = CollectedCoins();
    GameActions::OnLevelDecided.Invoke(result);
    StartRoutine(WinSequence());
}

Routine BonusGameController::WinSequence() {
    // The level is already counted and saved before this pause.
    co_await Wait::Seconds(kWinPanelDelay);
    Ref<GameObject> shown;
    if (!winPanelPrefab.empty())
        if (GameObject* obj = Templates::Instantiate(winPanelPrefab)) {
            shown = obj->ref();
            if (auto* panel = obj->GetComponent<UI_WinPanel>()) panel->InitializeBonus(CollectedCoins());
        }
    Play("snd_win_bonus");
    while (Exists(shown)) co_await Wait::Frame();
    // Next has already left for the game room; this is for a panel that went away by itself.
    if (!isGameExiting) LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

// --- leaving --------------------------------------------------------------------------------------

void BonusGameController::ApplyCoinMultiplier() {
    // Only a flag is set. The grant has to come before Next is pressed, since that is when the sum
    // is worked out.
    coinMultiplierGranted = true;
}

void BonusGameController::OnNextLevel() {
    // A second press during the loading would otherwise pay the coins again.
    if (isGameExiting) return;
    PlayerCurrency::AddMoney(CoinsToPay());
    // The payment is saved before the scene change begins.
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
    isGameExiting = true;
    LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

void BonusGameController::RestartLevel() {
    if (isGameExiting) return;
    isGameExiting = true;
    gameObject().runtime().LoadScene(scenes::kBonusGameRoom);
}

void BonusGameController::OnBackToMenu() {
    if (isGameExiting) return;
    // A static flag for the main menu, set here because this controller goes away with its room.
    MainMenuController::hasToOpenPicker = true;
    isGameExiting = true;
    GameActions::OnInputEnableChanged.Rise(false);
    Play("snd_button");
    LoadingCanvasController::LoadScene(scenes::kMainMenu);
}

}  // namespace vk
