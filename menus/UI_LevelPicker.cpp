/*
 * Shows a mode's worlds through a small set of section objects that are refilled as the player
 * scrolls. InitializeLevelPicker picks the first worlds to show and builds the sections;
 * PositionChanged then moves a section from one end to the other and corrects the scroll offset so
 * the view does not jump. Start and ExitLvlPicker play the slide in and out, and the object
 * destroys itself after the latter. Launching a level and leaving exclude each other through
 * starting_ and exiting_. Until InitializeLevelPicker has found the mode's data, scrolling and
 * level selection do nothing.
 */
#include "menus/UI_LevelPicker.h"

#include <algorithm>

#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "menus/BackManager.h"
#include "menus/LevelLaunch.h"
#include "menus/MenuSounds.h"
#include "menus/UI_LevelSection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_LevelPicker);

namespace {
// The top panel's y when it is out of view; its shown position is y = 0.
constexpr float kTopPanelHiddenY = 250.0f;

// Gives null while quitting, so OnDestroy does not ask for the manager during shutdown. Callers
// must test the result.
BackManager* Back() {
    return BackManager::IsQuitting() ? nullptr : BackManager::instance();
}
}  // namespace

void UI_LevelPicker::Reflect(Reflector& r) {
    r.Field("SectionPrefab", SectionPrefab);
    r.Field("MoreLvlsSoon", MoreLvlsSoon);
    r.Field("worldBeginPrefab", worldBeginPrefab);
    r.Field("UI_LevelsVerticalLine", UI_LevelsVerticalLine);
    r.Field("scroll", scroll);
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("ScalableContent", ScalableContent);
    r.Field("TopPanel", TopPanel);
    r.Field("BackButton", BackButton);
    r.Method("ExitLvlPicker", [this] { ExitLvlPicker(); });
    r.Method("OnBackAction", [this] { OnBackAction(); });
}

void UI_LevelPicker::Awake() {
    if (BackManager* back = Back()) back->RegisterObject(this);
    if (ScrollRect* view = scroll.get()) view->onValueChanged.AddListener([this] { PositionChanged(); });
}

void UI_LevelPicker::OnDestroy() {
    if (BackManager* back = Back()) back->UnregisterObject(this);
}

// Chooses the range of worlds, builds their sections and scrolls to the target world. If the mode
// has no worlds it logs an error and leaves the section list empty, which also keeps
// PositionChanged from doing anything. The worlds are copied, but selectedModeData points into the
// catalogue and is not owned here.
void UI_LevelPicker::InitializeLevelPicker(GameMode mode) {
    gameMode = mode;
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    selectedModeData = catalogues ? catalogues->GetGameModeData(mode) : nullptr;
    if (!selectedModeData || selectedModeData->GetWorlds().empty()) {
        Log::Error(std::string("Level picker: no worlds for mode ") + GameModeName(mode));
        return;
    }
    worlds = selectedModeData->GetWorlds();
    const int worldCount = static_cast<int>(worlds.size());
    GameProgress* progress = GameProgress::instance();
    GameModeProgress* modeProgress = progress ? progress->GetProgress(mode) : nullptr;
    const LevelProgress* last = modeProgress ? modeProgress->LastUnlockedLevel() : nullptr;
    const LevelData* level = last ? selectedModeData->GetLevel(last->absoluteLevelId) : nullptr;

    // Modes other than Standard replace whatever section count was set before. The clamp that
    // follows has a valid range because an empty world list has already returned.
    if (mode != GameMode::Standard) maxSectionsCount = kOtherModeSections;
    // A catalogue with fewer worlds than sections shows each world once.
    maxSectionsCount = std::clamp(maxSectionsCount, 1, worldCount);

    // World ids start at 1 and list indexes at 0. With 10 worlds and 3 sections, a last level in
    // world 5 gives first = 4 and shows worlds 5 to 7; one in world 9 is clamped to first = 7 and
    // shows 8 to 10. With no unlocked level found, the last worlds are shown and the target is
    // world 10.
    int first = worldCount - maxSectionsCount;
    int target = worldCount;
    if (level) {
        first = std::clamp(level->worldId - 1, 0, worldCount - maxSectionsCount);
        target = level->worldId;
    }
    for (int i = 0; i < maxSectionsCount; ++i)
        if (UI_LevelSection* section = MakeSection(worlds[static_cast<size_t>(first + i)]))
            sectionList.push_back(section);
    if (target == worldCount) ShowMoreLevelsBlock();
    Reload();
    // k is the target's place among the sections, and the scroll position runs from 1 at the top
    // to 0 at the bottom. For world 9 shown among 8 to 10, k = 1 and the position is 1 - 1/2 =
    // 0.5. This comes after Reload so that the sections are laid out before the view is scrolled.
    const int k = target - 1 - first;
    if (k != 0 && maxSectionsCount > 1)
        if (ScrollRect* view = scroll.get())
            view->SetVerticalNormalizedPosition(1.0f - static_cast<float>(k) /
                                                           static_cast<float>(maxSectionsCount - 1));
}

// Makes one section under the vertical line and fills it with the world. An instance without a
// UI_LevelSection is destroyed again, so it does not stay in the column as a blank entry; the
// caller then gets null. Needs selectedModeData to be set.
UI_LevelSection* UI_LevelPicker::MakeSection(const WorldData& world) {
    RectTransform* line = UI_LevelsVerticalLine.get();
    GameObject* obj = SectionPrefab.empty()
                          ? nullptr
                          : Templates::Instantiate(SectionPrefab, line ? &line->transform() : nullptr);
    UI_LevelSection* section = obj ? obj->GetComponent<UI_LevelSection>() : nullptr;
    if (!section) {
        Log::Error("Level picker: the section template '" + SectionPrefab + "' has no UI_LevelSection");
        if (obj) Destroy(obj);
        return nullptr;
    }
    section->Initialize(world, *selectedModeData);
    return section;
}

// Creates the block on first use and reuses it afterwards. It is moved to the last sibling place
// each time, since sections may have been added or reordered since, and it belongs below them.
void UI_LevelPicker::ShowMoreLevelsBlock() {
    RectTransform* line = UI_LevelsVerticalLine.get();
    if (!moreLevelsPanel && !MoreLvlsSoon.empty())
        moreLevelsPanel = Templates::Instantiate(MoreLvlsSoon, line ? &line->transform() : nullptr);
    if (!moreLevelsPanel) return;
    moreLevelsPanel->SetActive(true);
    moreLevelsPanel->transform().SetSiblingIndex(
        moreLevelsPanel->transform().parent() ? moreLevelsPanel->transform().parent()->childCount() - 1 : 0);
}

// Lays out the picker and then the column straight away, because callers read or set positions
// right after reordering the sections.
void UI_LevelPicker::Reload() {
    if (auto* own = gameObject().GetComponent<RectTransform>()) own->ApplyLayout(true);
    if (RectTransform* line = UI_LevelsVerticalLine.get()) line->ApplyLayout(true);
}

void UI_LevelPicker::PositionChanged() {
    ScrollRect* view = scroll.get();
    RectTransform* line = UI_LevelsVerticalLine.get();
    // Recycling needs a section to move and another to measure against, hence at least two.
    if (!view || !line || sectionList.size() < 2 || !selectedModeData) return;
    const int worldCount = static_cast<int>(worlds.size());
    const float position = view->verticalNormalizedPosition();
    bool recycled = false;
    // The bottom triggers early, within the last 5% of the scroll range, while the top below
    // triggers only when the content is pulled past its end, at a position above 1. Once the last
    // world is at the bottom, the closing block appears instead of another section.
    if (position < kNearBottom) {
        if (sectionList.back()->worldId() < worldCount)
            recycled = MoveTopSectionDown();
        else
            ShowMoreLevelsBlock();
    }
    if (position > 1.0f && sectionList.front()->worldId() > 1) recycled = MoveBottomSectionUp() || recycled;
    // A finger still down keeps dragging the rearranged content.
    if (recycled && Runtime::Current().input().pointerHeld()) view->BeginDragAtPointer();
}

// Refills the top section with the world after the bottom one and puts it last. With worlds 3, 4,
// 5 shown, next is 5, and worlds[5] is world 6, so the list becomes 4, 5, 6. This relies on a
// world's id being its list index plus one, and on the caller having checked that a next world
// exists.
bool UI_LevelPicker::MoveTopSectionDown() {
    RectTransform* line = UI_LevelsVerticalLine.get();
    UI_LevelSection* moved = sectionList.front();
    UI_LevelSection* staying = sectionList[1];
    const int next = sectionList.back()->worldId();  // index of the world after the bottom one
    // Both positions are taken before anything moves; KeepInPlace needs them as they were under
    // the old layout.
    const Vector2 content = line->anchoredPosition();
    const float before = staying->rectTransform->anchoredPosition().y;
    moved->transform().SetSiblingIndex(line->transform().childCount() - 1);
    // The moved section has just taken the last place, so the closing block is put behind it
    // again.
    if (moreLevelsPanel) moreLevelsPanel->transform().SetSiblingIndex(line->transform().childCount() - 1);
    sectionList.erase(sectionList.begin());
    sectionList.push_back(moved);
    moved->Initialize(worlds[static_cast<size_t>(next)], *selectedModeData);
    Reload();
    KeepInPlace(*staying, before, content);
    return true;
}

// The mirror of MoveTopSectionDown: with worlds 4, 5, 6 shown, the index is 4 - 2 = 2, which is
// world 3, and the list becomes 3, 4, 5. The caller has checked that the top world is not the
// first.
bool UI_LevelPicker::MoveBottomSectionUp() {
    RectTransform* line = UI_LevelsVerticalLine.get();
    UI_LevelSection* moved = sectionList.back();
    UI_LevelSection* staying = sectionList.front();
    const Vector2 content = line->anchoredPosition();
    const float before = staying->rectTransform->anchoredPosition().y;
    // The section that moves up was the bottom one, so the last world is no longer on show and the
    // block must not follow an earlier one.
    if (moreLevelsPanel) moreLevelsPanel->SetActive(false);
    moved->Initialize(worlds[static_cast<size_t>(staying->worldId() - 2)], *selectedModeData);
    moved->transform().SetSiblingIndex(0);
    sectionList.pop_back();
    sectionList.insert(sectionList.begin(), moved);
    Reload();
    KeepInPlace(*staying, before, content);
    return true;
}

void UI_LevelPicker::KeepInPlace(UI_LevelSection& staying, float before, Vector2 contentBefore) {
    // Shifted by the moved section's height and the gap beside it: what stays does not move on screen.
    const float after = staying.rectTransform->anchoredPosition().y;
    // Keeps the sum of the column's y and the section's y constant. If the column was at 850 and
    // the section went from -900 to -100, the column goes to 850 - 900 + 100 = 50, and the sum is
    // -50 both before and after.
    UI_LevelsVerticalLine->SetAnchoredPosition({contentBefore.x, contentBefore.y + before - after});
}

// Launches a level at most once per picker: starting_ is set here and not cleared again. An
// unknown id is logged and leaves the flag unset, so another tile can still be chosen.
void UI_LevelPicker::OnLevelSelected(int levelId) {
    if (starting_ || exiting_ || !selectedModeData) return;
    const LevelData* level = selectedModeData->GetLevel(levelId);
    if (!level) {
        Log::Error(std::string("Level picker: no ") + GameModeName(gameMode) + " level " +
                   std::to_string(levelId));
        return;
    }
    starting_ = true;
    StartRoutine(LevelLaunch::Start(gameMode, *level, worldBeginPrefab));
}

// The flag makes repeated calls harmless, and the exit is refused once a level is starting, so the
// picker is not destroyed under the launch routine it runs.
void UI_LevelPicker::ExitLvlPicker() {
    if (exiting_ || starting_) return;
    exiting_ = true;
    MenuSounds::PlayButton();
    AnimatePanel(false);
    StartRoutine(DestroyAfterExit());
}

void UI_LevelPicker::OnBackAction() {
    // Taken off the back manager now instead of in OnDestroy, which comes only after the slide
    // out.
    if (BackManager* back = Back()) back->UnregisterObject(this);
    ExitLvlPicker();
}

Routine UI_LevelPicker::DestroyAfterExit() {
    // The longest exit tween, the shadow's, ends at 0.1 + 0.4 = 0.5 s, so kExitTime must stay
    // above that if the animation is to finish.
    co_await Wait::Seconds(kExitTime);
    Destroy(&gameObject());
}

void UI_LevelPicker::Start() {
    // The canvas's own width: the sections slide in from just beyond the right edge.
    if (auto* own = gameObject().GetComponent<RectTransform>(); own && own->size().x > 0.0f)
        ScreenWidth = own->size().x;
    // Everything is put in its hidden state before AnimatePanel, because the tweens start from the
    // current values. A canvas with no width yet leaves ScreenWidth at its default.
    if (CanvasGroup* shadow = ShadowPanel.get()) shadow->SetAlpha(0.0f);
    if (RectTransform* content = ScalableContent.get())
        content->SetAnchoredPosition({ScreenWidth, content->anchoredPosition().y});
    if (RectTransform* button = BackButton.get()) button->transform().SetLocalScale({0.0f, 0.0f});
    if (RectTransform* top = TopPanel.get())
        top->SetAnchoredPosition({top->anchoredPosition().x, kTopPanelHiddenY});
    Reload();
    AnimatePanel(true);
}

// The parts are staggered by their delays. Going in, the shade starts first and the back button
// finishes last, at 0.2 + 0.5 = 0.7 s; going out, the panels leave at once and the shade follows
// 0.1 s later.
void UI_LevelPicker::AnimatePanel(bool goesIn) {
    if (goesIn) {
        FadeShadow(0.6f, 0.0f, true);
        SlideTopPanel(0.3f, 0.1f, true);
        SlideSections(0.3f, 0.15f, true);
        PopButton(0.5f, 0.2f, true);
    } else {
        FadeShadow(0.4f, 0.1f, false);
        SlideTopPanel(0.4f, 0.0f, false);
        SlideSections(0.4f, 0.0f, false);
        PopButton(0.2f, 0.0f, false);
    }
}

void UI_LevelPicker::FadeShadow(float time, float delay, bool in) {
    CanvasGroup* shadow = ShadowPanel.get();
    if (!shadow) return;
    // The tween's callbacks capture this copy and not the component, and test it at each step in
    // case the group has been destroyed.
    Ref<CanvasGroup> ref = ShadowPanel;
    Tween::To<float>(
        &shadow->gameObject(), [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        in ? 1.0f : 0.0f, time)
        .SetDelay(delay)
        .SetEase(Ease::Linear);
}

void UI_LevelPicker::SlideTopPanel(float time, float delay, bool in) {
    RectTransform* top = TopPanel.get();
    if (!top) return;
    Ref<RectTransform> ref = TopPanel;
    Tween::To<float>(
        &top->gameObject(), [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
        [ref](float v) {
            // Only y is driven; x is read afresh at each step, so another change to it is kept.
            if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
        },
        in ? 0.0f : kTopPanelHiddenY, time)
        .SetDelay(delay)
        .SetEase(Ease::OutCubic);
}

// Slides the content along x between 0 and ScreenWidth, leaving y alone. OutBack runs slightly
// past the target, so on the way in the content dips left of 0 before it settles.
void UI_LevelPicker::SlideSections(float time, float delay, bool in) {
    RectTransform* content = ScalableContent.get();
    if (!content) return;
    Ref<RectTransform> ref = ScalableContent;
    Tween::To<float>(
        &content->gameObject(), [ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetAnchoredPosition({v, ref->anchoredPosition().y});
        },
        in ? 0.0f : ScreenWidth, time)
        .SetDelay(delay)
        .SetEase(Ease::OutBack);
}

void UI_LevelPicker::PopButton(float time, float delay, bool in) {
    RectTransform* button = BackButton.get();
    if (!button) return;
    // The button grows with an overshoot but shrinks linearly, since OutBack towards 0 would pass
    // into negative scale and flip it.
    Tween::Scale(&button->gameObject(), in ? 1.0f : 0.0f, time)
        .SetDelay(delay)
        .SetEase(in ? Ease::OutBack : Ease::Linear);
}

}  // namespace vk
