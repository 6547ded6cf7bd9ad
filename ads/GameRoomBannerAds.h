#pragma once
// Shows the banner a second after the game room opens (never for a player who bought no-ads) and
// hides it when a world begins, when the rate-app panel comes up, when no-ads is bought, and when
// the game room is left for another scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace vk {

class GameRoomBannerAds : public Component {
    VK_COMPONENT(GameRoomBannerAds)
public:
    static constexpr float kShowDelay = 1.0f;  // game seconds

    std::string GameRoomScene = "GameRoom";  // only its name is used
    bool hideOnDisable = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    Routine ShowAfterDelay();
    static void HideBanner();

    int rateHandler_ = 0, worldHandler_ = 0, noAdsHandler_ = 0, sceneHandler_ = 0;
};

}  // namespace vk
