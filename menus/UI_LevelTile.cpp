/*
 * Draws a level as locked, partly starred or fully starred, and turns a press into a selection or
 * a refusal. Initialize stores the state and InitializePanel derives sprites, number colour and
 * button state from it, so a reused tile is redrawn whole. A press on an open tile goes through
 * OnLevelPressed to the picker; a click on the disabled button arrives by the listener added in
 * Awake and ends in OnLockedPressed.
 */
#include "menus/UI_LevelTile.h"

#include <algorithm>
#include <cmath>

#include "menus/MenuSounds.h"
#include "menus/UI_LevelPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_LevelTile);

void UI_LevelTile::Reflect(Reflector& r) {
    r.Field("starsSprites", starsSprites);
    r.Field("BasicTile", BasicTile);
    r.Field("BasicTilePressed", BasicTilePressed);
    r.Field("MaxTile", MaxTile);
    r.Field("MaxTilePressed", MaxTilePressed);
    r.Field("LockedTile", LockedTile);
    r.Field("StarsImage", StarsImage);
    r.Field("LevelNumber", LevelNumber);
    r.Field("basicColor", basicColor);
    r.Field("fullStarColor", fullStarColor);
    r.Method("OnLevelPressed", [this] { OnLevelPressed(); });
}

void UI_LevelTile::Awake() {
    // Has to run before Initialize: without Btn, InitializePanel cannot switch the button on or
    // off.
    Btn = Ref<Button>::From(gameObject().GetComponent<Button>());
    if (Button* button = Btn.get()) button->onDisabledClick.AddListener([this] { OnLockedPressed(); });
}

void UI_LevelTile::Initialize(int level, int absoluteLevel, int stars, bool locked) {
    levelId = level;
    absoluteLevelId = absoluteLevel;
    // Keeps the score usable as a star index: 5 becomes 3 and -1 becomes 0.
    score = std::clamp(stars, 0, 3);
    isLocked = locked;
    gameObject().name = kNamePrefix + std::to_string(absoluteLevelId);
    InitializePanel();
}

void UI_LevelTile::InitializePanel() {
    Text* number = LevelNumber.get();
    if (number) {
        number->text = std::to_string(levelId);
        // Set first for each level, as the tile's previous level may have left it in
        // fullStarColor.
        number->color = basicColor;
    }
    Button* button = Btn.get();
    Image* tile = gameObject().GetComponent<Image>();
    const auto stars = [this](int count) {
        // A short sprite list gives an empty name instead of a read past its end.
        return count < static_cast<int>(starsSprites.size()) ? starsSprites[static_cast<size_t>(count)] : "";
    };
    std::string sprite, pressed;
    if (isLocked) {
        sprite = LockedTile;
        if (StarsImage) StarsImage->sprite = stars(0);
    } else if (score < 3) {
        sprite = BasicTile;
        pressed = BasicTilePressed;
        if (StarsImage) StarsImage->sprite = stars(score);
    } else {
        sprite = MaxTile;
        pressed = MaxTilePressed;
        if (StarsImage) StarsImage->sprite = stars(3);
        if (number) number->color = fullStarColor;
    }
    if (tile) tile->sprite = sprite;
    if (button) {
        button->SetInteractable(!isLocked);
        // A locked tile has no pressed sprite of its own, so the button keeps the one it had.
        if (!pressed.empty()) button->pressedSprite = pressed;
    }
}

void UI_LevelTile::OnLevelPressed() {
    // The reflected method can be called on a locked tile too, and gets the same answer as a
    // disabled click.
    if (isLocked) {
        OnLockedPressed();
        return;
    }
    MenuSounds::PlayButton();
    if (UI_LevelPicker* picker = gameObject().GetComponentInParent<UI_LevelPicker>())
        picker->OnLevelSelected(absoluteLevelId);
}

void UI_LevelTile::OnLockedPressed() {
    // The whole picker is not interactable while it slides in: only a locked tile answers.
    if (!isLocked) return;
    Log::Info("Level picker: level " + std::to_string(absoluteLevelId) + " is locked");
    MenuSounds::Play(kLockedSound);
    // A shake that dies away; it turns the tile, as the grid owns its position.
    GameObject* self = &gameObject();
    // Ends a shake still running, so that two tweens do not turn the tile at once.
    Tween::Cancel(self);
    Ref<UI_LevelTile> me = SelfRef<UI_LevelTile>();
    Tween::Value(self, 0.0f, 1.0f, kShakeTime)
        .SetEase(Ease::Linear)
        .OnUpdate([me](float t) {
            // Three full swings whose width falls from 9 degrees to 0: at t = 1/12 the sine is 1
            // and the angle is 9 * 11/12 = 8.25.
            if (me) me->transform().SetLocalRotation(kShakeDegrees * (1.0f - t) * std::sin(t * 6.0f * kPi));
        })
        .OnComplete([me] {
            if (me) me->transform().SetLocalRotation(0.0f);
        });
}

}  // namespace vk
