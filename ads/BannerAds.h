#pragma once
// The clickable picture of a self-hosted banner: once it has a picture, a press opens its link.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class BannerAds : public Component {
    VK_COMPONENT(BannerAds)
public:
    static constexpr float kHeight = 460.0f;

    std::string AdAddress;
    bool visible = false;

    void Awake() override;
    void SetSprite(const std::string& sprite);
    void SetUrl(const std::string& url) { AdAddress = url; }
    void OnButtonPressed();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
