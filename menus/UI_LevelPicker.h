#pragma once
// The level picker: the worlds of one mode as vertical sections of level tiles, opened on the
// world of the last unlocked level. Only a few section objects exist; scrolling past either end
// hands the one that left the view the next world, so every world is reachable at a steady cost.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "levels/GameModeData.h"
#include "levels/WorldData.h"
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class CanvasGroup;
class RectTransform;
class ScrollRect;
class UI_LevelSection;

class UI_LevelPicker : public Component, public IBackAction {
    VK_COMPONENT(UI_LevelPicker)
public:
    static constexpr int kDefaultSections = 3;
    static constexpr int kOtherModeSections = 4;
    static constexpr float kExitTime = 0.6f;
    static constexpr float kNearBottom = 0.05f;

    std::string SectionPrefab;
    std::string MoreLvlsSoon;
    std::string worldBeginPrefab;
    Ref<RectTransform> UI_LevelsVerticalLine;
    Ref<ScrollRect> scroll;
    Ref<CanvasGroup> ShadowPanel;
    Ref<RectTransform> ScalableContent;
    Ref<RectTransform> TopPanel;
    Ref<RectTransform> BackButton;

    std::vector<UI_LevelSection*> sectionList;
    int maxSectionsCount = kDefaultSections;
    std::vector<WorldData> worlds;
    const GameModeData* selectedModeData = nullptr;
    GameMode gameMode = GameMode::Non;
    GameObject* moreLevelsPanel = nullptr;
    float ScreenWidth = 1080.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void InitializeLevelPicker(GameMode mode);
    void PositionChanged();
    void OnLevelSelected(int levelId);
    void ExitLvlPicker();
    void OnBackAction() override;
    void Reload();
    void AnimatePanel(bool goesIn);
    void FadeShadow(float time, float delay, bool in);
    void SlideTopPanel(float time, float delay, bool in);
    void SlideSections(float time, float delay, bool in);
    void PopButton(float time, float delay, bool in);
    void Reflect(Reflector& r) override;

private:
    UI_LevelSection* MakeSection(const WorldData& world);
    void ShowMoreLevelsBlock();
    // Hand the section that left the view the world beyond the other end; true when one moved.
    bool MoveTopSectionDown();
    bool MoveBottomSectionUp();
    void KeepInPlace(UI_LevelSection& staying, float before, Vector2 contentBefore);
    Routine DestroyAfterExit();
    bool exiting_ = false;
    bool starting_ = false;
};

}  // namespace vk
