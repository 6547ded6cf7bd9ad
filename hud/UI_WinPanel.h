#pragma once
// The panel of a won level: its stars, next and restart. The level controller acts on the channels
// its buttons raise.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;

class UI_WinPanel : public Component {
    VK_COMPONENT(UI_WinPanel)
public:
    std::vector<Ref<Image>> starImages;  // in order, first star first
    std::string earnedStarSprite = "star_full";
    std::string missedStarSprite = "star_empty";
    Ref<GameObject> SkipButton;  // the three-stars advert

    int starsCount = 0;

    void Initialize(int stars);
    void DisableSkipButton();
    void RequestThreeStars();
    void RewardAdWatched();
    void RestartButtonPressed();
    void NextButtonPressed();

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    bool pressed_ = false;  // one continuation per panel
    int adHandler_ = 0;
};

}  // namespace vk
