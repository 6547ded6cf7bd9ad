#pragma once
// The panel of a won level: its stars, next and restart, and the three-stars advert when one is
// ready. It animates in and out through the CanvasPanelAnimation on its object and removes itself
// at the end of the way out. Next and restart give the end-of-level advert policy its turn first;
// the level controller acts on the channels raised.
#include <string>
#include <vector>

#include "hud/EndPanelContinuation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasPanelAnimation;
class Image;

class UI_WinPanel : public Component {
    VK_COMPONENT(UI_WinPanel)
public:
    std::vector<Ref<Image>> starImages;  // in order, first star first
    std::string earnedStarSprite = "star_full";
    std::string missedStarSprite = "star_empty";
    Ref<GameObject> SkipButton;  // the three-stars advert

    int starsCount = 0;

    void Awake() override;
    void Initialize(int stars);
    void DisableSkipButton();
    void RequestThreeStars();
    void RewardAdWatched();
    void RestartButtonPressed();
    void NextButtonPressed();
    void AnimateOUT();

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void Continue(bool restart);

    Ref<CanvasPanelAnimation> animation_;
    EndPanelContinuation continuation_;
    bool pressed_ = false;  // one continuation per panel
    int adHandler_ = 0;
};

}  // namespace vk
