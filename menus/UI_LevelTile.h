#pragma once
// One level's button in a level picker section: its number and stars, or the locked look. The
// object is named "LevelTile_" + the level's id within the mode, so a script can tap a level. A
// locked tile does not press, but answers a press with a knock and a shake.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class Image;
class Text;

class UI_LevelTile : public Component {
    VK_COMPONENT(UI_LevelTile)
public:
    static constexpr const char* kNamePrefix = "LevelTile_";
    static constexpr const char* kLockedSound = "snd_locked";
    static constexpr float kShakeTime = 0.35f;
    static constexpr float kShakeDegrees = 9.0f;

    std::vector<std::string> starsSprites;  // for 0, 1, 2 and 3 stars
    std::string BasicTile, BasicTilePressed, MaxTile, MaxTilePressed, LockedTile;
    Ref<Image> StarsImage;
    Ref<Text> LevelNumber;
    Color basicColor = Color::White();
    Color fullStarColor = Color::White();

    int levelId = 0;
    int absoluteLevelId = 0;
    int score = 0;
    bool isLocked = true;
    Ref<Button> Btn;

    void Awake() override;
    void Initialize(int levelId, int absoluteLevelId, int score, bool isLocked);
    void InitializePanel();
    void OnLevelPressed();
    // A press on the tile while it is locked.
    void OnLockedPressed();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
