#include "menus/NotchAdjuster.h"

#include <cstring>
#include <memory>

#include "menus/NotchFinder.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace vk {

namespace {

using Axis = NotchAdjustment::Axis;
using Operation = NotchAdjustment::Operation;

const NotchAdjustment kAdjustments[] = {
    {"Notch_GameRoom_RestartLevelButton", Axis::Y, Operation::Set, -75.0f},
    {"Notch_GameRoom_UI_Bullets", Axis::Y, Operation::Set, -75.0f},
    {"Notch_gameRoom_UI_ExitButton", Axis::Y, Operation::Set, -75.0f},
    {"Notch_IAPPanel_CloseButton", Axis::Y, Operation::Set, -46.0f},
    {"Notch_IAPPanel_CoinButton_UI", Axis::Y, Operation::Set, -46.0f},
    {"Notch_LevelPicker_LevelsLabel", Axis::Y, Operation::Set, -32.0f},
    {"Notch_LevelPicker_UI_BackButton", Axis::Y, Operation::Set, -92.0f},
    {"Notch_MainMenu_CoinButton_UI", Axis::Y, Operation::Set, -95.0f},
    {"Notch_MainMenu_Logo_UI", Axis::Y, Operation::Set, -385.0f},
    {"Notch_MainMenu_OptionsButton_UI", Axis::Y, Operation::Set, -73.0f},
    {"Notch_MainMenu_StarsCounter", Axis::Y, Operation::Set, -145.0f},
    {"Notch_SkinsMenu_WheelOfFortune", Axis::Y, Operation::Set, -529.0f},
    {"Notch_SkinsPanel_BackButton", Axis::Y, Operation::Set, -68.0f},
    // The main menu's logo in the older layout.
    {"MainMenuLogoNotchAdjustment", Axis::Y, Operation::Set, -342.0f},
    // The skins panel's close button, moved in from the corner.
    {"SkinsPanelCloseButtonNotchAdjustment", Axis::X, Operation::Set, -100.0f},
    // The world intro's texts, below the notch.
    {"WorldBeginNotchAdjustment", Axis::Y, Operation::Lower, 90.0f},
    // The level picker's header; its class also shows the strip that fills the notch's band.
    {"LevelPickerNotchAdjustment", Axis::Y, Operation::Lower, 90.0f},
};

// Every row but those with a class of their own becomes a component type of that name.
[[maybe_unused]] const bool kRegistered = [] {
    for (const NotchAdjustment& row : kAdjustments) {
        if (std::strcmp(row.name, "LevelPickerNotchAdjustment") == 0) continue;
        ComponentRegistry::Register(row.name, [&row] { return std::make_shared<NotchAdjuster>(row); });
    }
    return true;
}();

}  // namespace

const NotchAdjustment* NotchAdjuster::Find(const char* name) {
    for (const NotchAdjustment& row : kAdjustments)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

void NotchAdjuster::Awake() {
    if (!NotchFinder::IsNotch()) return;
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) Adjust(*rect);
}

void NotchAdjuster::Adjust(RectTransform& rect) {
    Vector2 p = rect.anchoredPosition();
    float& coordinate = adjustment_.axis == Axis::X ? p.x : p.y;
    if (adjustment_.operation == Operation::Set)
        coordinate = adjustment_.value;
    else
        coordinate -= adjustment_.value;
    rect.SetAnchoredPosition(p);
}

}  // namespace vk
