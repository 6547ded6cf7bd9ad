#pragma once
// Runs the bonus room: one shot through a level of coins. The room opens on the level the game
// room chose in the shared BonusLevelsLibrary, marks it visited at once, shows the bonus variant of
// the information panel until OK, takes exactly one shot and, when the shot is gone, shows the
// bonus win panel with the coins collected. There is no losing. Next pays the coins (three times
// over after the triple-coins advert) and goes on to the level the game room chose next; restart
// and the menu pay nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class BonusLevelsLibrary;
class Camera;
class CoinsCounter;
class LevelBackgroundManager;

class BonusGameController : public Component {
    VK_COMPONENT(BonusGameController)
public:
    static constexpr int kCoinMultiplier = 3;
    static constexpr float kWinPanelDelay = 2.0f;  // game seconds

    // Scene data.
    Ref<CoinsCounter> coinsCounter;
    std::string levelInfoPanelPrefab;
    Ref<Camera> mainCamera;
    Ref<LevelBackgroundManager> levelBackground;
    std::string cameraData = "Levels/CameraData";  // asset path
    std::string winPanelPrefab;                    // template of the bonus win panel

    // Run time.
    BonusLevelsLibrary* bonusLevelsLibrary = nullptr;  // the run's shared library unless a test sets one
    bool isGameExiting = false;
    bool specialPanelVisible = false;
    bool coinMultiplierGranted = false;

    bool ActionsAllowed() const { return !isGameExiting && !specialPanelVisible; }
    int CollectedCoins() const;
    // What next pays: the coins collected, three times over after the advert.
    int CoinsToPay() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    // Channel handlers.
    void RequestEndLevel();
    void ShotsFired(GameObject* shot);
    void OnBackToMenu();
    void OnNextLevel();
    void RestartLevel();
    void ApplyCoinMultiplier();

private:
    void RegisterHandlers();
    void UnregisterHandlers();
    bool SpawnLevel();  // false when the level could not be set up
    void Play(const std::string& sound) const;
    Routine BonusStart();
    Routine WinSequence();

    bool registered_ = false;
    bool unplayable_ = false;  // the level could not be set up: Start leaves the room
    int shotsFired_ = 0;
    int multiplierListener_ = 0;
};

}  // namespace vk
