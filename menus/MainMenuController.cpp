/*
 * Runs the main menu: it decides which modes are open, routes the buttons and keeps the
 * decorations moving. Awake sets up the music, the consent panel and the skin listener; Start then
 * compares the player's stars with each mode's first world, may reopen the level picker, and
 * launches the animations. Play looks up the last unlocked standard level in the catalogue and
 * gives it to LevelLaunch, falling back to the picker when there is none. Progress and catalogue
 * come from shared services that may be absent during shutdown, so the lookups here can yield
 * null.
 */
#include "menus/MainMenuController.h"

#include "audio/AudioController.h"
#include "core/MenuScreens.h"
#include "core/SessionState.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "menus/GameModeButton.h"
#include "menus/LevelLaunch.h"
#include "menus/MenuSounds.h"
#include "menus/RODO.h"
#include "menus/UI_LevelPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_SESSION_STATE(MainMenuController) {
    MainMenuController::hasToOpenPicker = false;
    MainMenuController::lastPlayedMode = GameMode::Non;
}

VK_REGISTER_COMPONENT(MainMenuController);

namespace {
constexpr const char* kCharacterSprite = "main_panel";

// The quitting check comes before instance(), so the service is not requested during shutdown.
// Callers must handle null, which also covers a mode without progress.
GameModeProgress* ProgressOf(GameMode mode) {
    GameProgress* progress = GameProgress::IsQuitting() ? nullptr : GameProgress::instance();
    return progress ? progress->GetProgress(mode) : nullptr;
}

const GameModeData* CatalogueOf(GameMode mode) {
    GameModeDataManager* catalogues =
        GameModeDataManager::IsQuitting() ? nullptr : GameModeDataManager::instance();
    return catalogues ? catalogues->GetGameModeData(mode) : nullptr;
}
}  // namespace

void MainMenuController::Reflect(Reflector& r) {
    r.Field("levelPickerPrefab", levelPickerPrefab);
    r.Field("worldBeginPrefab", worldBeginPrefab);
    r.Field("gameModeButtons", gameModeButtons);
    r.Field("PlayButtonImage", PlayButtonImage);
    r.Field("SpiningWheel", SpiningWheel);
    r.Field("LogoTransform", LogoTransform);
    r.Field("animationSprites", animationSprites);
    r.Field("guyRenderer", guyRenderer);
    r.Field("gunLeftRenderer", gunLeftRenderer);
    r.Field("gunRightRenderer", gunRightRenderer);
    r.Field("skinsButton", skinsButton);
    r.Field("skinsButtonIcon", skinsButtonIcon);
    r.Method("OnPlayButtonPressed", [this] { OnPlayButtonPressed(); });
    r.Method("OnLevelsButtonPressed", [this] { OnLevelsButtonPressed(); });
    r.Method("OnSkinsButtonPressed", [this] { OnSkinsButtonPressed(); });
}

void MainMenuController::Awake() {
    StartMusic();
    RODO::TryOpenRODOPanel();
    // Paired with the Unregister in OnDestroy: the event belongs to SkinsManager rather than to
    // this menu, so a leftover registration would call into a destroyed component.
    SkinsManager::OnSkinEquipped.Register(this, &MainMenuController::RefreshCharacterImage);
    if (GameObject* skins = skinsButton.get()) skins->SetActive(MenuScreens::Has(MenuScreen::SkinsMenu));
}

void MainMenuController::OnDestroy() {
    SkinsManager::OnSkinEquipped.Unregister(this, &MainMenuController::RefreshCharacterImage);
}

void MainMenuController::StartMusic() {
    if (AudioController::IsQuitting()) return;
    AudioController* audio = AudioController::instance();
    if (!audio) return;
    // Music that is already playing is left running and only has its filter and volume restored,
    // so returning to the menu does not restart the track.
    if (!audio->IsBackgroundPlaying()) {
        audio->PlayBackgroundMusicInLoop(0);
        return;
    }
    // Back from a level: the music leaves its muffled, lowered state.
    audio->ResetBackgroundLowPassFilter();
    audio->SetBackgroundVolume(1.0f, 0.0f);  // stays silent with the music switched off
}

void MainMenuController::Start() {
    GameProgress* progress = GameProgress::IsQuitting() ? nullptr : GameProgress::instance();
    const int totalStars = progress ? progress->AcquiredStarsCount() : 0;
    bool newlyUnlocked = false;
    for (const auto& ref : gameModeButtons) {
        GameModeButton* button = ref.get();
        if (!button) continue;
        button->mainMenu = Ref<MainMenuController>::From(this);
        // A button without a mode still gets its link to the menu above, but its lock state is
        // left alone.
        if (button->gameMode == GameMode::Non) continue;
        const GameModeData* data = CatalogueOf(button->gameMode);
        const WorldData* first = data ? data->GetWorld(1) : nullptr;
        // The threshold is inclusive: if world 1 asks for 30 stars, a total of 30 opens the mode
        // and 29 does not. A mode with no catalogue or no first world stays locked.
        const bool unlocked = first && totalStars >= first->starsToUnlock;
        GameModeProgress* modeProgress = ProgressOf(button->gameMode);
        // The burst needs both enough stars and a progress record still marked locked. Unlocking
        // that record here is what separates a first opening from later visits, which take the
        // plain branch.
        if (unlocked && modeProgress && !modeProgress->IsUnlocked()) {
            modeProgress->Unlock();
            newlyUnlocked = true;
            button->SetUnlocked(true, true);
        } else {
            button->SetUnlocked(unlocked, false);
        }
    }
    // A mode that has just opened keeps the player here to see its burst. A menu reached from a
    // bonus level before any regular level was left has no mode to reopen: the standard one.
    if (hasToOpenPicker && !newlyUnlocked)
        OpenLevelPicker(lastPlayedMode == GameMode::Non ? GameMode::Standard : lastPlayedMode);
    StartRoutine(PlayButtonShine());
    SpinWheel(kWheelTurnTime);
    FloatLogoTransform(kLogoFloatTime, kLogoFloatShift);
    RefreshCharacterImage(nullptr);
}

void MainMenuController::OnPlayButtonPressed() {
    // The flag is not cleared in this class, since a launch ends by leaving the scene. It is set
    // only once a level has been found, so opening the picker leaves Play usable.
    if (starting_) return;  // the world intro is already counting down
    MenuSounds::PlayButton();
    GameModeProgress* standard = ProgressOf(GameMode::Standard);
    const GameModeData* modeData = CatalogueOf(GameMode::Standard);
    const LevelProgress* last = standard ? standard->LastUnlockedLevel() : nullptr;
    // The progress record supplies only an id; the level itself comes from the catalogue. Either
    // lookup may fail, and both failures lead to the picker.
    const LevelData* level = (last && modeData) ? modeData->GetLevel(last->absoluteLevelId) : nullptr;
    if (!level) {
        // Every level is won (or the save is ahead of the catalogue): the player chooses.
        OpenLevelPicker(GameMode::Standard);
        return;
    }
    starting_ = true;
    // The level is copied into the routine's parameter, so the catalogue pointer is not needed
    // during the intro.
    StartRoutine(LevelLaunch::Start(GameMode::Standard, *level, worldBeginPrefab));
}

void MainMenuController::OnLevelsButtonPressed() {
    MenuSounds::PlayButton();
    OpenLevelPicker(GameMode::Standard);
}

void MainMenuController::OnGameModeButtonPressed(GameMode mode) {
    MenuSounds::PlayButton();
    OpenLevelPicker(mode);
}

void MainMenuController::OnSkinsButtonPressed() {
    MenuSounds::OpenScreen(MenuScreen::SkinsMenu);
}

UI_LevelPicker* MainMenuController::OpenLevelPicker(GameMode mode) {
    // A picker that is already open is returned as it stands, without being initialized again for
    // the requested mode. This keeps repeated presses from stacking pickers.
    if (UI_LevelPicker* open = gameObject().runtime().FindObjectOfType<UI_LevelPicker>()) return open;
    GameObject* obj = levelPickerPrefab.empty() ? nullptr : Templates::Instantiate(levelPickerPrefab);
    UI_LevelPicker* picker = obj ? obj->GetComponent<UI_LevelPicker>() : nullptr;
    if (!picker) {
        Log::Error("Main menu: the level picker template '" + levelPickerPrefab + "' has no UI_LevelPicker");
        // An object made from a template lacking the component is removed, so it does not stay
        // over the menu.
        if (obj) Destroy(obj);
        return nullptr;
    }
    picker->InitializeLevelPicker(mode);
    return picker;
}

// Gives the world of the last unlocked standard level. When that level cannot be found it falls
// back to the catalogue's last world, and to 0 when there is no catalogue or no world.
int MainMenuController::GetLastUnlockedWorld() const {
    const GameModeData* data = CatalogueOf(GameMode::Standard);
    if (!data) return 0;
    GameModeProgress* standard = ProgressOf(GameMode::Standard);
    const LevelProgress* last = standard ? standard->LastUnlockedLevel() : nullptr;
    if (const LevelData* level = last ? data->GetLevel(last->absoluteLevelId) : nullptr)
        return level->worldId;
    const WorldData* lastWorld = data->GetLastWorld();
    return lastWorld ? lastWorld->worldId : 0;
}

// The argument is ignored and the equipped skins are read afresh, which lets Start pass null for
// the first refresh.
void MainMenuController::RefreshCharacterImage(SkinData*) {
    SkinsManager* skins = SkinsManager::IsQuitting() ? nullptr : SkinsManager::instance();
    if (!skins) return;
    if (const SkinData* gun = skins->CurrentSkin(SkinPartType::Gun)) {
        // A gun's assetObject is used directly as a sprite name, whereas a body's names an atlas
        // from which the character picture is taken below.
        if (gunLeftRenderer) gunLeftRenderer->sprite = gun->assetObject;
        if (gunRightRenderer) gunRightRenderer->sprite = gun->assetObject;
    }
    const SkinData* body = skins->CurrentSkin(SkinPartType::Body);
    // This comes before the early return so that the button icon updates even when no character
    // image is assigned.
    if (body && skinsButtonIcon && !body->previewImage.empty()) skinsButtonIcon->sprite = body->previewImage;
    if (!body || !guyRenderer) return;
    SpriteAtlas* atlas = Renderer::Of(gameObject().runtime()).sprites().FindAtlas(body->assetObject);
    if (atlas && atlas->Contains(kCharacterSprite))
        guyRenderer->sprite = atlas->SpriteNameFor(kCharacterSprite);
    else
        Log::Warning("Main menu: the body skin " + body->assetObject + " has no " + kCharacterSprite);
}

void MainMenuController::SpinWheel(float time) {
    RectTransform* wheel = SpiningWheel.get();
    if (!wheel || time <= 0.0f) return;
    Ref<RectTransform> ref = SpiningWheel;
    const float start = wheel->transform().localRotation();
    // Ending exactly one turn on makes the restart invisible: a wheel at 30 degrees runs to 390,
    // the same angle. Linear easing keeps the speed even across the seam, 14.4 degrees per second
    // at 25 seconds a turn.
    Tween::Value(&wheel->gameObject(), start, start + 360.0f, time)
        .SetEase(Ease::Linear)
        .SetLoop(LoopType::Restart)
        .OnUpdate([ref](float degrees) {
            if (ref) ref->transform().SetLocalRotation(degrees);
        });
}

void MainMenuController::FloatLogoTransform(float time, float shift) {
    RectTransform* logo = LogoTransform.get();
    if (!logo || time <= 0.0f) return;
    Ref<RectTransform> ref = LogoTransform;
    const Vector2 from = logo->anchoredPosition();
    // The shift is relative to where the layout put the logo: from y = 100 with a shift of -50 it
    // drifts to 50 and back, with x unchanged.
    Tween::Value(&logo->gameObject(), from, {from.x, from.y + shift}, time)
        .SetEase(Ease::InOutSine)
        .SetLoop(LoopType::PingPong)
        .OnUpdate([ref](Vector2 p) {
            if (ref) ref->SetAnchoredPosition(p);
        });
}

Routine MainMenuController::PlayButtonShine() {
    co_await Wait::Seconds(kShineStartDelay);
    if (animationSprites.empty()) co_return;
    // Runs for as long as the routine lives; the waits inside hand control back between frames.
    // Ten sprites take 0.3 s to play, followed by the 3 s pause.
    while (true) {
        for (const std::string& sprite : animationSprites) {
            // The image is fetched anew after each wait because it may have gone in the meantime.
            if (Image* image = PlayButtonImage.get()) image->sprite = sprite;
            co_await Wait::Seconds(kShineFrameTime);
        }
        co_await Wait::Seconds(kShinePause);
    }
}

}  // namespace vk
