#pragma once
// The main menu: Play starts the next standard level at once (the level picker once the catalogue
// is done), the mode buttons open each mode's level picker and burst open the first time the stars
// reach them, and the wheel, the logo, the Play shine and the character in the equipped skin keep
// the screen alive. It starts the music, or brings it back to full after a level.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class GameModeButton;
class Image;
class RectTransform;
class SkinData;
class UI_LevelPicker;

class MainMenuController : public Component {
    VK_COMPONENT(MainMenuController)
public:
    // Kept across scene loads for the life of the process.
    static inline thread_local bool hasToOpenPicker = false;
    static inline thread_local GameMode lastPlayedMode = GameMode::Non;

    static constexpr double kShineStartDelay = 5.0;  // seconds
    static constexpr double kShineFrameTime = 0.03;
    static constexpr double kShinePause = 3.0;
    static constexpr float kWheelTurnTime = 25.0f;
    static constexpr float kLogoFloatTime = 3.0f;
    static constexpr float kLogoFloatShift = -50.0f;

    std::string levelPickerPrefab;
    std::string worldBeginPrefab;  // template of the world intro
    std::vector<Ref<GameModeButton>> gameModeButtons;
    Ref<Image> PlayButtonImage;
    Ref<RectTransform> SpiningWheel;
    Ref<RectTransform> LogoTransform;
    std::vector<std::string> animationSprites;  // the Play button's shine, in order
    Ref<Image> guyRenderer;
    Ref<Image> gunLeftRenderer;
    Ref<Image> gunRightRenderer;
    Ref<GameObject> skinsButton;  // hidden while the game has no skins menu
    Ref<Image> skinsButtonIcon;   // shows the equipped body's preview

    // Each time the menu opens: the music, the consent check that starts the adverts, and the
    // character following the equipped skins.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPlayButtonPressed();
    void OnLevelsButtonPressed();
    void OnGameModeButtonPressed(GameMode mode);
    void OnSkinsButtonPressed();
    int GetLastUnlockedWorld() const;
    void RefreshCharacterImage(SkinData* skin);
    void SpinWheel(float time);
    void FloatLogoTransform(float time, float shift);
    // The open picker, or null.
    UI_LevelPicker* OpenLevelPicker(GameMode mode);
    void Reflect(Reflector& r) override;

private:
    void StartMusic();
    Routine PlayButtonShine();
    bool starting_ = false;
};

}  // namespace vk
