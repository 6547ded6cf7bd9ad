#pragma once
// Runs one level of the game room from the moment the scene opens until it is left: spawns the
// chosen level, fits the camera, counts shots, decides win and loss from the live counters the
// shots and enemies keep, pays the rewards, stores progress, shows the end panels and carries out
// the player's choice on them. It hears the gameplay objects only through GameActions.
#include <string>
#include <vector>

#include "core/BulletSprites.h"
#include "core/GameMode.h"
#include "core/LevelResult.h"
#include "core/SinglePlayerGameData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Camera;
class EndPanelsFactory;
class EnemiesSkinsSetter;
class GameRoomUIController;
class LevelBackgroundManager;
class ModeUnlockedFactory;
class UI_BulletsList;

// A level that opens with a tutorial instead of the information panel.
struct TutorialData {
    GameMode gameMode = GameMode::Standard;
    int worldId = 0;
    int levelId = 0;             // number inside the world
    std::string tutorialObject;  // template path

    void Reflect(Reflector& r) {
        r.Field("gameMode", gameMode);
        r.Field("worldId", worldId);
        r.Field("levelId", levelId);
        r.Field("tutorialObject", tutorialObject);
    }
};

class GameController : public Component {
    VK_COMPONENT(GameController)
public:
    // Scene data.
    Ref<GameRoomUIController> _gameRoomUI;
    Ref<EndPanelsFactory> endPanelsFactory;
    std::vector<TutorialData> tutorials;
    Ref<EnemiesSkinsSetter> skinsSetter;
    Ref<LevelBackgroundManager> levelBackground;
    std::string worldBeginPrefab;
    std::string levelInfoPanelPrefab;
    std::string prizeWheelPrefab;
    Ref<Camera> mainCamera;
    std::string cameraData = "Levels/CameraData";  // asset path
    Ref<vk::ModeUnlockedFactory> modeUnlockedFactory;
    std::vector<BulletSprites> bulletSpritesList;

    // Whether levels with a tutorial open with it. A level started straight from the command line
    // (tests, tools, recorded runs) goes to play as if its tutorial had been read, unless asked.
    static inline thread_local bool showTutorials = true;

    // Run time.
    BulletSprites currentBulletSprites;
    int initialBullets = 0;
    int initialGoldBullets = 0;
    SinglePlayerGameData gameData;
    bool isGameExiting = false;
    bool specialPanelVisible = false;
    double gameStartTime = 0.0;

    GameRoomUIController* GameRoomUI() const { return _gameRoomUI.get(); }
    bool ActionsAllowed() const { return !isGameExiting && !specialPanelVisible; }
    int CurrentLevelID() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    // Channel handlers.
    void OnPlayerShoot(GameObject* firedObject);
    void OnEnemyDie();
    void OnHostageDie();
    void OnBulletDestroyed();
    void OnReviveUsed();
    void OnRestartLevel();
    void OnBackToMenu();
    void OnBackAction() { OnBackToMenu(); }
    void OnNextLevel();
    void OnSkipLevel();
    void OnThreeStarsGain();

    void FinishGame();
    void OnLoseNoBullets();

    // The end-of-level wheel: after the `after`-th completed level and every `ratio`-th from there.
    static bool IsPrizeWheelDue(int levelsCompleted, int after, int ratio);
    // Shot objects of the bullet family and grenades still alive.
    static int ShotsInFlight();
    // DESTROY_BULLETS and DESTROY_ROCKETS together.
    static void SetDestroyShots(bool value);

private:
    void RegisterHandlers();
    void UnregisterHandlers();
    // False when the level could not be set up (logged).
    bool SpawnLevel();
    void InitializeBullets();
    void DestroyBullets();
    bool EndOfPlayRefused() const { return isGameExiting || specialPanelVisible; }
    int SecondsSinceStart() const;
    std::string SkinName() const;
    UI_BulletsList* Bullets() const;
    int BulletsLeft() const;
    void ShowLosePanel(LoseType type);
    // Tells whoever waits for the end of play (the headless run, the solver) how it ended.
    void Decide(LevelResult result);
    void Play(const std::string& sound) const;

    Routine LevelStart();
    Routine WinSequence();
    Routine HostageLoss();
    Routine RestartAfterDiscountPanel();
    Routine WorldIntroThenLoad(int worldId);

    bool registered_ = false;
    bool unplayable_ = false;  // the level could not be set up: Start leaves the room
    int shotsFired_ = 0;
};

}  // namespace vk
