/*
 * Switches one section between an open look, with a tile per level, and a closed look, with a
 * blocking panel and an advert button. Initialize stores the world and mode, then
 * SetSectionVisuals asks GameProgress which look applies; PopulateSection and CreatePool fill the
 * open one, DisableButtons empties the closed one, and FitHeight sizes both. A watched advert
 * comes back through OnAdWatchedUnlockSection, which marks the progress and runs SetSectionVisuals
 * again. Awake has to come before Initialize, or the section's own height is not set.
 */
#include "menus/UI_LevelSection.h"

#include <cmath>

#include "core/RewardedAds.h"
#include "levels/GameProgress.h"
#include "localization/GetTranslatedText.h"
#include "menus/MenuSounds.h"
#include "menus/UI_LevelTile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_LevelSection);

void UI_LevelSection::Reflect(Reflector& r) {
    r.Field("adButton", adButton);
    r.Field("sectionImage", sectionImage);
    r.Field("blockingPanel", blockingPanel);
    r.Field("starsToUnlockText", starsToUnlockText);
    r.Field("gridLayout", gridLayout);
    r.Field("levelButtonPrefab", levelButtonPrefab);
    r.Field("buttonsHolder", buttonsHolder);
    r.Field("sectionLabel", sectionLabel);
    r.Field("sectionName", sectionName);
    r.Field("standardSectionImage", standardSectionImage);
    r.Field("rocketSectionImage", rocketSectionImage);
    r.Field("headerHeight", headerHeight);
    r.Field("footerHeight", footerHeight);
    r.Field("lockedHeight", lockedHeight);
    r.Method("UnlockWorldWithAd", [this] { UnlockWorldWithAd(); });
}

void UI_LevelSection::Awake() {
    // Until this is cached, height() answers 0 and FitHeight leaves the section's own rectangle
    // alone.
    rectTransform = gameObject().GetComponent<RectTransform>();
}

void UI_LevelSection::Start() {
    StartRoutine(WaitForRewardedAd());
}

void UI_LevelSection::OnDestroy() {
    // The advert callback captures this component, so a pending request must not outlive it.
    RewardedAds::Cancel(adRequest_);
}

float UI_LevelSection::height() const {
    return rectTransform ? rectTransform->size().y : 0.0f;
}

// The world is copied, but the mode is kept by address: it must stay alive for as long as this
// section uses it.
void UI_LevelSection::Initialize(const WorldData& world, const GameModeData& mode) {
    worldData = world;
    modeData = &mode;
    SetSectionVisuals();
}

void UI_LevelSection::SetSectionVisuals() {
    if (!modeData) return;
    if (GetTranslatedText* name = sectionName.get()) {
        name->sectionName = worldData.worldName;
        name->SetPanelText();
    }
    if (sectionLabel) sectionLabel->color = worldData.worldLabelInLevelPickerColor;
    // While the game quits, or when there is no progress object, the world is shown as closed.
    GameProgress* progress = GameProgress::IsQuitting() ? nullptr : GameProgress::instance();
    const bool open = progress && progress->IsLevelUnlocked(worldData, *modeData);
    if (open) {
        if (blockingPanel) blockingPanel->SetActive(false);
        if (sectionImage) sectionImage->sprite = standardSectionImage;
        PopulateSection();
    } else {
        if (blockingPanel) blockingPanel->SetActive(true);
        // The section may have shown an open world before, so the tiles left from it are hidden
        // here.
        DisableButtons();
        if (sectionImage) sectionImage->sprite = rocketSectionImage;
        if (gridLayout) gridLayout->SetEnabled(false);
        if (starsToUnlockText) starsToUnlockText->text = std::to_string(worldData.starsToUnlock);
        // Takes the advert's state at this moment; the wait for a first advert is handled by
        // WaitForRewardedAd.
        if (adButton) adButton->SetInteractable(RewardedAds::Loaded());
    }
    FitHeight(open);
}

// Needs modeData, which SetSectionVisuals has checked before calling.
void UI_LevelSection::PopulateSection() {
    if (gridLayout) gridLayout->SetEnabled(true);
    GameProgress* progress = GameProgress::IsQuitting() ? nullptr : GameProgress::instance();
    GameModeProgress* modeProgress = progress ? progress->GetProgress(modeData->GetGameMode()) : nullptr;
    const std::vector<LevelData> levels = modeData->GetWorldLevels(worldData.worldId);
    CreatePool(static_cast<int>(levels.size()));
    for (size_t i = 0; i < levels.size() && i < tilesPool.size(); ++i) {
        UI_LevelTile* tile = tilesPool[i].get();
        if (!tile) continue;
        if (!tile->gameObject().activeSelf()) tile->gameObject().SetActive(true);
        // These defaults stand when the mode has no progress: every tile then shows no stars and
        // is locked.
        int score = 0;
        bool locked = true;
        if (modeProgress) {
            const LevelProgress& status = modeProgress->GetLevelStatus(levels[i].absoluteLevelId);
            score = status.levelScore;
            // An advert opens a level without clearing its isLocked flag, so both are read:
            // isLocked true with isAdWatched true gives an open tile.
            locked = status.isLocked && !status.isAdWatched;
        }
        tile->Initialize(levels[i].levelId, levels[i].absoluteLevelId, score, locked);
    }
}

// Grows the pool to count but does not shrink it. With 20 tiles and a count of 15, tiles 15 to 19
// are hidden; a later count of 20 makes nothing new and switches those five on again.
void UI_LevelSection::CreatePool(int count) {
    RectTransform* holder = buttonsHolder.get();
    while (static_cast<int>(tilesPool.size()) < count) {
        GameObject* obj =
            levelButtonPrefab.empty()
                ? nullptr
                : Templates::Instantiate(levelButtonPrefab, holder ? &holder->transform() : nullptr);
        UI_LevelTile* tile = obj ? obj->GetComponent<UI_LevelTile>() : nullptr;
        if (!tile) {
            Log::Error("Level picker: the tile template '" + levelButtonPrefab + "' has no UI_LevelTile");
            if (obj) Destroy(obj);
            // A failed tile does not lengthen the pool, so without this break the loop would go on
            // forever. PopulateSection copes with a short pool by stopping at its end.
            break;
        }
        tilesPool.push_back(Ref<UI_LevelTile>::From(tile));
    }
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < tilesPool.size(); ++i)
        if (UI_LevelTile* tile = tilesPool[i].get()) tile->gameObject().SetActive(false);
    for (int i = activeTilesCount; i < count && i < static_cast<int>(tilesPool.size()); ++i)
        if (UI_LevelTile* tile = tilesPool[static_cast<size_t>(i)].get()) tile->gameObject().SetActive(true);
    activeTilesCount = count;
}

void UI_LevelSection::DisableButtons() {
    for (const auto& ref : tilesPool)
        if (UI_LevelTile* tile = ref.get(); tile && tile->gameObject().activeSelf())
            tile->gameObject().SetActive(false);
    // With the count back at zero, the next CreatePool switches tiles on from the first one.
    activeTilesCount = 0;
}

// An open section is header, grid and footer together: with the default 200 and 40, a grid 600
// high gives 840. A closed section takes lockedHeight, and so does an open one that lacks its
// holder or grid.
void UI_LevelSection::FitHeight(bool open) {
    RectTransform* holder = buttonsHolder.get();
    GridLayoutGroup* grid = gridLayout.get();
    float total = lockedHeight;
    if (open && holder && grid) {
        const float gridHeight = grid->PreferredSize(*holder).y;
        holder->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, gridHeight);
        total = headerHeight + gridHeight + footerHeight;
    }
    if (rectTransform) rectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
    // Layout is applied after both heights are set, so that it works from the new sizes.
    if (holder) holder->ApplyLayout(true);
    if (rectTransform) rectTransform->ApplyLayout(true);
}

void UI_LevelSection::UnlockWorldWithAd() {
    MenuSounds::PlayButton();
    // A second press replaces the first request, so one advert opens the world once.
    RewardedAds::Cancel(adRequest_);
    adRequest_ = RewardedAds::Show(kUnlockContext, [this] { OnAdWatchedUnlockSection(); });
}

void UI_LevelSection::OnAdWatchedUnlockSection() {
    // The request is spent; clearing its number keeps a later Cancel from naming a finished
    // request.
    adRequest_ = 0;
    if (!modeData) return;
    GameProgress* progress = GameProgress::IsQuitting() ? nullptr : GameProgress::instance();
    GameModeProgress* modeProgress = progress ? progress->GetProgress(modeData->GetGameMode()) : nullptr;
    const std::vector<LevelData> levels = modeData->GetWorldLevels(worldData.worldId);
    if (!modeProgress || levels.empty()) return;
    // Marks the world's first level alone. PopulateSection then shows that tile as open, while the
    // others follow their own lock state.
    modeProgress->GetLevelStatus(levels.front().absoluteLevelId).isAdWatched = true;
    // A failed save is logged and the section still opens, since the mark is already set in
    // memory.
    if (!modeProgress->SaveProgress()) Log::Error("Level picker: the unlocked world could not be saved");
    UnlockAnimation();
}

// The visuals are rebuilt from the progress just changed; the panel is then hidden whatever look
// they chose.
void UI_LevelSection::UnlockAnimation() {
    SetSectionVisuals();
    if (blockingPanel) blockingPanel->SetActive(false);
}

// Keeps the button off and looks again every half second until an advert is loaded. The routine
// then ends, so it does not follow later changes of the advert's state.
Routine UI_LevelSection::WaitForRewardedAd() {
    while (!RewardedAds::Loaded()) {
        if (adButton) adButton->SetInteractable(false);
        co_await Wait::Seconds(kAdCheckInterval);
    }
    if (adButton) adButton->SetInteractable(true);
}

}  // namespace vk
