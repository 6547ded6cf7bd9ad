#pragma once
// One world of the level picker: its name ribbon and a grid of level tiles, or, for a world that
// is still closed, the stars it needs and a button that opens it by a rewarded advert. The picker
// reuses a few sections for all worlds, so a section is given a world again and again; its tiles
// are made once and only reassigned.
#include <string>
#include <vector>

#include "levels/GameModeData.h"
#include "levels/WorldData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Button;
class GetTranslatedText;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
class UI_LevelTile;

class UI_LevelSection : public Component {
    VK_COMPONENT(UI_LevelSection)
public:
    static constexpr const char* kUnlockContext = "unlock_world";
    static constexpr double kAdCheckInterval = 0.5;  // seconds

    Ref<Button> adButton;
    Ref<Image> sectionImage;
    Ref<GameObject> blockingPanel;
    Ref<Text> starsToUnlockText;
    Ref<GridLayoutGroup> gridLayout;
    std::string levelButtonPrefab;
    Ref<RectTransform> buttonsHolder;
    Ref<Image> sectionLabel;
    Ref<GetTranslatedText> sectionName;
    std::string standardSectionImage;
    std::string rocketSectionImage;
    // Height of the section above and below its grid, and of a closed world's section.
    float headerHeight = 200.0f;
    float footerHeight = 40.0f;
    float lockedHeight = 700.0f;

    const GameModeData* modeData = nullptr;
    WorldData worldData;
    RectTransform* rectTransform = nullptr;
    std::vector<Ref<UI_LevelTile>> tilesPool;
    int activeTilesCount = 0;

    int worldId() const { return worldData.worldId; }
    float height() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Initialize(const WorldData& world, const GameModeData& mode);
    void SetSectionVisuals();
    void PopulateSection();
    void CreatePool(int count);
    void DisableButtons();
    void UnlockWorldWithAd();
    void OnAdWatchedUnlockSection();
    void UnlockAnimation();
    void Reflect(Reflector& r) override;

private:
    Routine WaitForRewardedAd();
    void FitHeight(bool open);
    int adRequest_ = 0;
};

}  // namespace vk
