/*
 * Plays one level from its spawning to the choice of what comes next. Awake takes the chosen level
 * from Globals, spawns it and fills the ammunition list; Start runs the opening panels and then
 * opens input. Shots, deaths and destroyed bullets arrive through GameActions, and their handlers
 * compare living enemies, shots in flight and bullets left to decide a win or a loss. A decision
 * is made once: specialPanelVisible refuses later ones until a revive clears it. Rewards are saved
 * before any end panel appears, and the leaving handlers set isGameExiting and load another scene.
 */
#include "session/GameController.h"

#include <cmath>

#include "ads/AdsController.h"
#include "ads/UI_AdsDiscountPanel.h"
#include "analytics/AnalyticsController.h"
#include "analytics/YandexAnalyticsController.h"
#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "core/Globals.h"
#include "core/SceneNames.h"
#include "core/SessionState.h"
#include "enemies/EnemiesSkinsSetter.h"
#include "enemies/EnemyController.h"
#include "hud/CoinsCounter.h"
#include "hud/EndPanelsFactory.h"
#include "hud/GameRoomUIController.h"
#include "hud/LevelInfoPanel.h"
#include "hud/UI_BulletsList.h"
#include "hud/UI_LosePanel.h"
#include "hud/UI_WinPanel.h"
#include "levels/BonusLevelsLibrary.h"
#include "levels/CameraData.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "levels/GameplayeHelper.h"
#include "levels/LevelBackgroundManager.h"
#include "levels/LevelsBuilder.h"
#include "levels/StarsCalculator.h"
#include "menus/LoadingCanvasController.h"
#include "menus/MainMenuController.h"
#include "menus/ModeUnlockedFactory.h"
#include "menus/UI_WorldBegin.h"
#include "platform/core/Camera.h"
#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "player/BulletBehaviour.h"
#include "player/CharacterController.h"
#include "player/CharacterWithGrenadeController.h"
#include "player/GrenadeBehaviour.h"
#include "player/RocketBehaviour.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "rewards/PrizeWheelController.h"
#include "session/LevelPrefabData.h"
#include "session/UnloadableContent.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(GameController);

VK_SESSION_STATE(GameController) {
    // The flag is static and so survives a scene change; this puts it back to showing tutorials.
    GameController::showTutorials = true;
}

namespace {
constexpr float kWinPanelDelay = 2.0f;         // game seconds between the decision and the panel
constexpr float kHostageLossDelay = 1.5f;      // game seconds
constexpr double kDiscountPollInterval = 0.5;  // real seconds
constexpr double kWorldIntroTime = 3.0;        // real seconds
constexpr float kMusicVolumeInLevel = 0.37f;
constexpr float kMusicLowPassInLevel = 1610.0f;  // Hz
constexpr int kGemsForWorldEnd = 10;

// Remainder with the sign of the dividend; r = 0 gives d, r = -1 gives 0.
int SignedRemainder(int d, int r) {
    // Neither case may reach the % operator: a division by zero is undefined, and so is the
    // smallest int divided by -1, whose quotient does not fit.
    if (r == 0) return d;
    if (r == -1) return 0;
    return d % r;
}

bool Exists(const Ref<GameObject>& obj) {
    return static_cast<bool>(obj) && !obj->isDestroyed();
}

// The level counts as completed with `stars`: its progress and the player's count of completed
// levels reach the disk as one change, so a kill in between never keeps one alone.
void SaveLevelCompleted(GameMode mode, int absoluteLevelId, int stars) {
    // The object has to live until the end of the function, so that both writes below fall within
    // its scope.
    SaveWriter::Transaction save;
    if (GameProgress* progress = GameProgress::instance())
        progress->SetProgress(mode, absoluteLevelId, stars);
    if (UserPreferences* prefs = UserPreferences::instance()) {
        prefs->playerData.levelsCompleted = SaturatingAdd(prefs->playerData.levelsCompleted, 1);
        prefs->Save();
    }
}

// A level whose shot cannot be made could never be played: every press would fire nothing.
bool ShotsCanBeMade(GameObject& level) {
    for (auto* gun : level.GetComponentsInChildren<CharacterController>(true))
        if (!Templates::Load(gun->bulletTemplate)) return false;
    for (auto* thrower : level.GetComponentsInChildren<CharacterWithGrenadeController>(true))
        if (!Templates::Load(thrower->grenadeTemplate)) return false;
    return true;
}
}  // namespace

// Rockets are the enemies' shots: they never hold a level open.
int GameController::ShotsInFlight() {
    return BulletBehaviour::BULLETS_EXISTS + GrenadeBehaviour::GRENADES_EXISTS;
}

// Switches bullets and rockets together. The flags are static and last from one room to the next,
// so the rooms turn them off in Awake.
void GameController::SetDestroyShots(bool value) {
    BulletBehaviour::DESTROY_BULLETS = value;
    RocketBehaviour::DESTROY_ROCKETS = value;
}

// Returns 0 when no level is set, which lets the analytics calls go without their own check.
int GameController::CurrentLevelID() const {
    return gameData.LevelData() ? gameData.LevelData()->absoluteLevelId : 0;
}

void GameController::Reflect(Reflector& r) {
    r.Field("_gameRoomUI", _gameRoomUI);
    r.Field("endPanelsFactory", endPanelsFactory);
    r.Field("tutorials", tutorials);
    r.Field("skinsSetter", skinsSetter);
    r.Field("levelBackground", levelBackground);
    r.Field("worldBeginPrefab", worldBeginPrefab);
    r.Field("levelInfoPanelPrefab", levelInfoPanelPrefab);
    r.Field("prizeWheelPrefab", prizeWheelPrefab);
    r.Field("mainCamera", mainCamera);
    r.Field("cameraData", cameraData);
    r.Field("ModeUnlockedFactory", modeUnlockedFactory);
    r.Field("bulletSpritesList", bulletSpritesList);
    r.Method("OnBackAction", [this] { OnBackAction(); });
}

// --- scene creation -------------------------------------------------------------------------------

void GameController::Awake() {
    RegisterHandlers();

    Globals* globals = Globals::instance();
    // The room can be entered with no level chosen. Standard level 1 is then set up first, so that
    // the read below finds something to play.
    if (globals && globals->gameData.Mode() == GameMode::Non)
        GameplayeHelper::InitializeGameData(GameMode::Standard, 1);
    if (globals) gameData = globals->gameData;

    if (const auto& level = gameData.LevelData()) {
        initialBullets = level->AllBullets();
        initialGoldBullets = level->goldBulletCount;
    } else {
        Log::Error("GameController: no level to play");
    }

    // This must come before InitializeBullets, because spawning the level picks the bullet sprites
    // that the list is filled with. A failure is kept for Start to act on.
    unplayable_ = !SpawnLevel();
    InitializeBullets();

    if (AudioController* audio = AudioController::instance(); audio && audio->IsBackgroundPlaying()) {
        audio->SetBackgroundVolume(kMusicVolumeInLevel, 0.0f);
        audio->SetBackgroundLowPassFilter(kMusicLowPassInLevel);
    }

    SetDestroyShots(false);
}

// Builds the level and fits the room around it. It returns false for a missing level, a failed
// spawn, no LevelPrefabData, a shot template that cannot be loaded or a camera size that is not
// defined. The enemies' skins and the background follow the level's world and come last.
bool GameController::SpawnLevel() {
    const auto& level = gameData.LevelData();
    if (!level) return false;
    GameObject* spawned = LevelsBuilder::SpawnLevel(gameData.Mode(), level->absoluteLevelId);
    if (!spawned) return false;  // logged by the builder
    auto* prefabData = spawned->GetComponent<LevelPrefabData>();
    if (!prefabData) {
        Log::Error(spawned->name + " prefab doesn't have script LevelPrefabData which is really needed!");
        return false;
    }
    if (!ShotsCanBeMade(*spawned)) return false;  // the template's error is logged

    // The camera from the scene data is preferred to the main one. Having no camera at all is not
    // a failure, but having one without a size for this level is.
    Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
    if (camera) {
        auto size = CameraData::Load(cameraData).GetCameraSize(prefabData->levelSize);
        if (!size) return false;  // no size for this level: the set-up stops (logged)
        camera->FitWidth(*size);
    }

    // The first entry with the level's bullet type is taken; with no match the current sprites
    // stay as they are.
    for (const auto& sprites : bulletSpritesList)
        if (sprites.bulletType == prefabData->bulletType) {
            currentBulletSprites = sprites;
            break;
        }

    if (skinsSetter) skinsSetter->SetEnemiesSkins(level->worldId);
    if (levelBackground) levelBackground->SetBackground(level->worldId);
    return true;
}

// Fills the list with the level's full ammunition. It runs at the start and again after a revive,
// which is how a revive refills the shots.
void GameController::InitializeBullets() {
    if (UI_BulletsList* bullets = Bullets())
        bullets->InitializeBulletSprites(initialBullets, initialGoldBullets, currentBulletSprites);
}

void GameController::RegisterHandlers() {
    // Guards against a double subscription, which would count each shot twice.
    if (registered_) return;
    registered_ = true;
    GameActions::OnPlayerShoot.Register(this, &GameController::OnPlayerShoot);
    GameActions::OnEnemyDie.Register(this, &GameController::OnEnemyDie);
    // A resurrection repeats the same check as a death: with an enemy alive again the handler
    // returns at once.
    GameActions::OnEnemyRessurection.Register(this, &GameController::OnEnemyDie);
    GameActions::OnHostageDie.Register(this, &GameController::OnHostageDie);
    GameActions::OnBulletDestroyed.Register(this, &GameController::OnBulletDestroyed);
    GameActions::OnReviveUsed.Register(this, &GameController::OnReviveUsed);
    GameActions::OnRestartLevel.Register(this, &GameController::OnRestartLevel);
    GameActions::OnBackToMenu.Register(this, &GameController::OnBackToMenu);
    GameActions::OnPlayNext.Register(this, &GameController::OnNextLevel);
    GameActions::OnSkipLevel.Register(this, &GameController::OnSkipLevel);
    GameActions::OnThreeStarsBought.Register(this, &GameController::OnThreeStarsGain);
}

void GameController::UnregisterHandlers() {
    if (!registered_) return;
    registered_ = false;
    GameActions::OnPlayerShoot.Unregister(this, &GameController::OnPlayerShoot);
    GameActions::OnEnemyDie.Unregister(this, &GameController::OnEnemyDie);
    GameActions::OnEnemyRessurection.Unregister(this, &GameController::OnEnemyDie);
    GameActions::OnHostageDie.Unregister(this, &GameController::OnHostageDie);
    GameActions::OnBulletDestroyed.Unregister(this, &GameController::OnBulletDestroyed);
    GameActions::OnReviveUsed.Unregister(this, &GameController::OnReviveUsed);
    GameActions::OnRestartLevel.Unregister(this, &GameController::OnRestartLevel);
    GameActions::OnBackToMenu.Unregister(this, &GameController::OnBackToMenu);
    GameActions::OnPlayNext.Unregister(this, &GameController::OnNextLevel);
    GameActions::OnSkipLevel.Unregister(this, &GameController::OnSkipLevel);
    GameActions::OnThreeStarsBought.Unregister(this, &GameController::OnThreeStarsGain);
}

void GameController::OnDestroy() {
    UnregisterHandlers();
}

// --- level start ----------------------------------------------------------------------------------

void GameController::Start() {
    // Here rather than in Awake: the scene change that built this room is over, so the loading
    // screen takes the way back.
    if (unplayable_) {
        UnloadableContent::LevelFailed(gameObject().runtime());
        return;
    }
    StartRoutine(LevelStart());
}

// Shows a tutorial or the information panel, never both, and keeps input closed until it has gone.
// With neither to show, input opens without a wait.
Routine GameController::LevelStart() {
    YandexAnalyticsController::LevelStart(CurrentLevelID());
    gameStartTime = Time::time();

    const TutorialData* tutorial = nullptr;
    if (const auto& level = gameData.LevelData(); level && showTutorials) {
        for (const auto& t : tutorials)
            if (t.worldId == level->worldId && t.levelId == level->levelId && t.gameMode == gameData.Mode()) {
                tutorial = &t;
                break;
            }
    }

    Ref<GameObject> panel;
    LevelInfoPanel* info = nullptr;
    // The last level id is remembered across rooms, so restarting the same level skips the panel.
    // A tutorial takes its place as well.
    if (LevelInfoPanel::lastLevelID != CurrentLevelID() && !tutorial && !levelInfoPanelPrefab.empty()) {
        if (GameObject* obj = Templates::Instantiate(levelInfoPanelPrefab)) {
            panel = obj->ref();
            info = obj->GetComponent<LevelInfoPanel>();
            if (info) info->Initialize(false, currentBulletSprites.levelInfoSprite);
        }
    }

    // Closed before the first wait, so that a press on the panel cannot fire a shot.
    GameActions::OnInputEnableChanged.Rise(false);

    if (panel) {
        LevelInfoPanel::lastLevelID = CurrentLevelID();
        if (info) info->AnimateIN();
        if (!AudioController::IsQuitting())
            if (AudioController* audio = AudioController::instance()) audio->Play("snd_level_start");
        while (Exists(panel)) co_await Wait::Frame();
    } else if (tutorial) {
        std::string path = tutorial->tutorialObject;
        if (GameObject* obj = Templates::Instantiate(path)) {
            Ref<GameObject> shown = obj->ref();
            while (Exists(shown)) co_await Wait::Frame();
        }
    }

    GameActions::OnInputEnableChanged.Rise(true);
}

// --- play -----------------------------------------------------------------------------------------

UI_BulletsList* GameController::Bullets() const {
    // Without a room UI there is no list, and BulletsLeft then answers 0.
    GameRoomUIController* ui = GameRoomUI();
    return ui ? ui->Bullets() : nullptr;
}

int GameController::BulletsLeft() const {
    UI_BulletsList* bullets = Bullets();
    return bullets ? bullets->BulletsLeft() : 0;
}

void GameController::OnPlayerShoot(GameObject* /*firedObject*/) {
    ++shotsFired_;
    // The bullet is taken off before the count is read, so firing the last one closes input at
    // once. The loss is not decided here, as that shot may still hit; OnBulletDestroyed decides
    // it.
    if (UI_BulletsList* bullets = Bullets()) bullets->UseBullet();
    if (BulletsLeft() <= 0) GameActions::OnInputEnableChanged.Rise(false);
}

// The last death does not win at once when shots are still in flight. The destroy flags are set,
// and the win follows from OnBulletDestroyed when the last of those shots has gone.
void GameController::OnEnemyDie() {
    if (EnemyController::ENEMIES_ALIVE > 0) return;
    SetDestroyShots(true);
    if (ShotsInFlight() == 0) FinishGame();
}

void GameController::OnBulletDestroyed() {
    // While another bullet or grenade is still flying it may change the outcome, so nothing is
    // decided yet.
    if (ShotsInFlight() > 0) return;
    // Both are asked: when the last enemy fell to the last shot the win is already decided and the
    // guard turns the loss away.
    if (EnemyController::ENEMIES_ALIVE == 0) FinishGame();
    if (BulletsLeft() <= 0) OnLoseNoBullets();
}

void GameController::DestroyBullets() {
    Runtime& runtime = Runtime::Current();
    // The search is for bullets; grenades and rockets are not looked for here.
    for (BulletBehaviour* bullet : runtime.FindObjectsOfType<BulletBehaviour>(true))
        runtime.Destroy(&bullet->gameObject());
}

int GameController::SecondsSinceStart() const {
    // Rounds to the nearest second, so 12.6 is reported as 13.
    return static_cast<int>(std::lround(Time::time() - gameStartTime));
}

std::string GameController::SkinName() const {
    if (SkinsManager::IsQuitting()) return "";
    SkinsManager* skins = SkinsManager::instance();
    return skins ? skins->GetCurrentSkinsNameForAnalytics() : "";
}

void GameController::Play(const std::string& sound) const {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play(sound);
}

// --- win ------------------------------------------------------------------------------------------

void GameController::FinishGame() {
    // Comes before any change, so a win after a decided loss has no effect.
    if (EndOfPlayRefused()) return;
    DestroyBullets();
    // From here on the end of play is settled, although the panel appears only after the pause in
    // WinSequence.
    specialPanelVisible = true;
    GameActions::OnInputEnableChanged.Rise(false);
    StartRoutine(WinSequence());
}

// Pays and saves first, then shows the panels one after another: an unlocked mode, the prize wheel
// and last the win panel. Each waits for the one before it to go.
Routine GameController::WinSequence() {
    const auto level = gameData.LevelData();
    if (!level) co_return;
    const GameMode mode = gameData.Mode();
    GameProgress* progress = GameProgress::instance();
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    const GameModeData* modeData = catalogues ? catalogues->GetGameModeData(mode) : nullptr;

    // Everything the rewards depend on is read before anything changes.
    int initialStars = 0;
    int levelScore = 0;
    bool nextLevelLocked = false;
    if (progress) {
        initialStars = progress->AcquiredStarsCount();
        if (GameModeProgress* modeProgress = progress->GetProgress(mode)) {
            levelScore = modeProgress->GetLevelStatus(level->absoluteLevelId).levelScore;
            nextLevelLocked = modeProgress->GetLevelStatus(level->absoluteLevelId + 1).isLocked;
        }
    }
    const bool lastOfWorld = modeData && modeData->IsLastWorldLevel(level->absoluteLevelId);

    // Stars come from the bullets still unused, so they are worked out before the money that
    // depends on them.
    const int stars = StarsCalculator::GetBulletStars(*level, BulletsLeft());
    // The payment depends on the level's earlier score as well as the new stars, hence the score
    // is read before the new progress is stored.
    PlayerCurrency::AddMoney(GameplayeHelper::GetWonMoney(levelScore, stars));
    // Coins picked up in the level are the player's once the level is won.
    if (CoinsCounter* coins = Runtime::Current().FindObjectOfType<CoinsCounter>(true))
        PlayerCurrency::AddMoney(coins->CoinsCount());
    // The gems are for opening the way out of a world. If the next level was already unlocked,
    // winning the last one again gives none.
    if (nextLevelLocked && lastOfWorld) PlayerCurrency::AddGems(kGemsForWorldEnd);

    // The coins just added are saved with the stars.
    SaveLevelCompleted(mode, level->absoluteLevelId, stars);
    // Announced after saving, so listeners that look at the progress find this win in it.
    Decide({LevelResult::Outcome::Win, stars, shotsFired_, LoseType::NoAmmo});

    // The last argument turns stars into 0 or 1: 0 and 1 star round to 0, while 2 and 3 stars
    // round to 1.
    YandexAnalyticsController::LevelFinish(level->absoluteLevelId, "win", SecondsSinceStart(), SkinName(),
                                           static_cast<int>(std::lround(stars / 3.0)));

    // Everything earned is already stored, so leaving during this pause loses nothing.
    co_await Wait::Seconds(kWinPanelDelay);

    if (modeUnlockedFactory) {
        // The star total from before the win and the stars just gained are passed in, which is
        // enough to tell whether this win crossed a threshold.
        if (GameObject* unlocked = modeUnlockedFactory->SpawnPanelIfGameModeUnlocked(initialStars, stars)) {
            Ref<GameObject> shown = unlocked->ref();
            while (Exists(shown)) co_await Wait::Frame();
        }
    }

    Globals* globals = Globals::instance();
    UserPreferences* prefs = UserPreferences::instance();
    // This count already includes the level just won, because SaveLevelCompleted raised it above.
    const int completed = prefs ? prefs->playerData.levelsCompleted : 0;
    const int after = globals ? globals->wheelApearAfter : 10;
    const int ratio = globals ? globals->wheelApearRatio : 15;
    bool wheelShown = false;
    // The wheel needs a rewarded advert ready as well as the right count. If none is loaded the
    // turn passes and the win panel follows directly.
    if (IsPrizeWheelDue(completed, after, ratio) && AdsController::RewardedAdLoaded() &&
        !prizeWheelPrefab.empty()) {
        if (PrizeWheelController* wheel = PrizeWheelController::Open(prizeWheelPrefab)) {
            wheelShown = true;
            wheel->SetAsEndLevelPanel();
            // A mega bonus hands over to a bonus wheel: the panel waits for every wheel to go.
            while (Runtime::Current().FindObjectOfType<PrizeWheelController>(true)) co_await Wait::Frame();
        }
    }

    if (endPanelsFactory)
        if (UI_WinPanel* panel = endPanelsFactory->CreateWinPanel(stars)) {
            panel->Initialize(stars);
            // A player who has just seen the wheel is not offered it again on the win panel.
            if (wheelShown) panel->DisableOpenPrizeWheelButton();
        }
    Play("snd_win");
}

// With after = 10 and ratio = 15 the wheel is due at 10, 25 and 40 completed levels. A ratio of 0
// makes it due at exactly 10 and not again, since the remainder is then the difference itself.
bool GameController::IsPrizeWheelDue(int levelsCompleted, int after, int ratio) {
    // Never before the first one: a count below it (a damaged profile) must not wrap round to "due".
    return levelsCompleted >= after && SignedRemainder(levelsCompleted - after, ratio) == 0;
}

void GameController::Decide(LevelResult result) {
    GameActions::OnLevelDecided.Invoke(result);
}

// --- losses ---------------------------------------------------------------------------------------

void GameController::ShowLosePanel(LoseType type) {
    const auto& level = gameData.LevelData();
    // Skipping is offered only when there is a level and its mode allows it.
    const bool showSkip = level && GameplayeHelper::CanLevelBeSkipped(gameData.Mode(), *level);
    if (endPanelsFactory)
        if (UI_LosePanel* panel = endPanelsFactory->CreateLosePanel(type, false, showSkip))
            panel->Initialize();
    Play("snd_lose");
}

// Unlike the hostage loss, the panel is shown without a pause. The guard also covers the case
// where OnBulletDestroyed has just decided a win with the last shot.
void GameController::OnLoseNoBullets() {
    if (EndOfPlayRefused()) return;
    DestroyBullets();
    GameActions::OnInputEnableChanged.Rise(false);
    specialPanelVisible = true;
    ShowLosePanel(LoseType::NoAmmo);
    Decide({LevelResult::Outcome::Lose, 0, shotsFired_, LoseType::NoAmmo});
    YandexAnalyticsController::LevelFinish(CurrentLevelID(), "lose", SecondsSinceStart(), SkinName(), 0);
    CustomAnalytics::AnalyticsController::OnAmmunitionDepleted(CurrentLevelID());
    // Raised last, when the panel already exists and the result has been announced.
    GameActions::OnLostAmmo.Invoke();
}

void GameController::OnHostageDie() {
    if (EndOfPlayRefused()) return;
    // Set at once although the panel comes 1.5 seconds later. Otherwise killing the last enemy
    // within that time could still turn the loss into a win.
    specialPanelVisible = true;
    GameActions::OnInputEnableChanged.Rise(false);
    Decide({LevelResult::Outcome::Lose, 0, shotsFired_, LoseType::HostageDead});
    Play("snd_death_hostage");
    YandexAnalyticsController::LevelFinish(CurrentLevelID(), "lose", SecondsSinceStart(), SkinName(), 0);
    StartRoutine(HostageLoss());
}

Routine GameController::HostageLoss() {
    co_await Wait::Seconds(kHostageLossDelay);
    // Bullets fly on during the pause and are removed just before the panel appears.
    DestroyBullets();
    ShowLosePanel(LoseType::HostageDead);
}

// With no enemy left there is nothing to play on for, so the revive turns into a win. Otherwise
// the ammunition is refilled and play goes on in the same level.
void GameController::OnReviveUsed() {
    if (EnemyController::ENEMIES_ALIVE <= 0) {
        // The flags left by the loss are cleared first, as FinishGame would otherwise be refused.
        isGameExiting = false;
        specialPanelVisible = false;
        FinishGame();
        return;
    }
    // New shots would be affected if the flag from an earlier last kill were still on.
    SetDestroyShots(false);
    InitializeBullets();
    GameActions::OnInputEnableChanged.Rise(true);
    // Clearing this lets the revived game be won or lost again.
    specialPanelVisible = false;
}

// --- leaving --------------------------------------------------------------------------------------

void GameController::OnRestartLevel() {
    isGameExiting = true;
    GameActions::OnInputEnableChanged.Rise(false);
    // An open discount panel holds the restart back, so that the scene change does not tear it
    // away from the player.
    if (Runtime::Current().FindObjectOfType<UI_AdsDiscountPanel>())
        StartRoutine(RestartAfterDiscountPanel());
    else
        LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

Routine GameController::RestartAfterDiscountPanel() {
    while (Runtime::Current().FindObjectOfType<UI_AdsDiscountPanel>())
        co_await Wait::RealSeconds(kDiscountPollInterval);
    LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

void GameController::OnBackToMenu() {
    MainMenuController::hasToOpenPicker = true;
    // Both statics are read by the menu after this room has gone; the mode lets it open where the
    // player left off.
    MainMenuController::lastPlayedMode = gameData.Mode();
    isGameExiting = true;
    GameActions::OnInputEnableChanged.Rise(false);
    Play("snd_button");
    LoadingCanvasController::LoadScene(scenes::kMainMenu);
}

// Tries the ways onward in turn: the bonus room, the next level directly, or the next level after
// a world intro. With no next level, or one in a world still locked, it ends in the main menu.
void GameController::OnNextLevel() {
    isGameExiting = true;
    const auto next = GameplayeHelper::GetNextLevel(gameData);
    if (next) {
        // Stored before the scene is chosen, because the next game room reads it in Awake. That
        // also holds when a bonus room comes in between, since it returns to the game room.
        GameplayeHelper::InitializeGameData(gameData.Mode(), next);
        if (BonusLevelsLibrary::Shared().CheckVisitBonusLevelPermission(gameData)) {
            LoadingCanvasController::LoadScene(scenes::kBonusGameRoom);
            return;
        }
        GameModeDataManager* catalogues = GameModeDataManager::instance();
        GameProgress* progress = GameProgress::instance();
        const GameModeData* modeData = catalogues ? catalogues->GetGameModeData(gameData.Mode()) : nullptr;
        const WorldData* world = modeData ? modeData->GetWorld(next->worldId) : nullptr;
        if (progress && world && progress->IsLevelUnlocked(*world, *modeData)) {
            if (!GameplayeHelper::NeedShowPapers(*next)) {
                LoadingCanvasController::LoadScene(scenes::kGameRoom);
            } else {
                StartRoutine(WorldIntroThenLoad(next->worldId));
            }
            return;
        }
    }
    OnBackToMenu();
}

Routine GameController::WorldIntroThenLoad(int worldId) {
    if (!worldBeginPrefab.empty())
        if (GameObject* obj = Templates::Instantiate(worldBeginPrefab))
            if (auto* intro = obj->GetComponent<UI_WorldBegin>()) intro->InitializePanel(worldId);
    // The full three seconds pass even when no intro could be shown, and they do not depend on
    // game time.
    co_await Wait::RealSeconds(kWorldIntroTime);
    LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

void GameController::OnSkipLevel() {
    const auto level = gameData.LevelData();
    if (!level) return;
    // Both ids are read before OnNextLevel moves on to another level, so the report names the one
    // that was skipped.
    const int worldId = level->worldId;
    const int levelId = level->levelId;
    // A skipped level is stored with 0 stars and counts as completed, and it is saved first so
    // that OnNextLevel sees the progress it made.
    SaveLevelCompleted(gameData.Mode(), level->absoluteLevelId, 0);
    OnNextLevel();
    CustomAnalytics::AnalyticsController::OnSkipLevelGranted(worldId, levelId);
}

// Stores the level with three stars and puts up a win panel to match. No coins or gems are added
// here.
void GameController::OnThreeStarsGain() {
    const auto level = gameData.LevelData();
    if (!level) return;
    SaveLevelCompleted(gameData.Mode(), level->absoluteLevelId, 3);
    if (endPanelsFactory)
        if (UI_WinPanel* panel = endPanelsFactory->CreateWinPanel(3)) panel->Initialize(3);
}

}  // namespace vk
