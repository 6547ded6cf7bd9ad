#pragma once
// Sits on the HUD next to GameRoomUIController: on a notched screen the lives row and the shot row
// go 90 units down, out of the notch's way. The shot row is made at run time, so the controller
// hands it over when it has made it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class RectTransform;

class GameRoomUINotchAdjustment : public Component {
    VK_COMPONENT(GameRoomUINotchAdjustment)
public:
    static constexpr float kLowerBy = 90.0f;

    Ref<RectTransform> characterLifesRectTransform;  // scene data; may be empty
    Ref<RectTransform> bulletsRectTransform;         // set by AdjustGameRoomToNotch

    // Keeps the row and, on a notched screen, lowers it and the lives row. Once per row.
    void AdjustGameRoomToNotch(RectTransform* bulletsUI);
    void Reflect(Reflector& r) override;

private:
    bool livesAdjusted_ = false;
};

}  // namespace vk
