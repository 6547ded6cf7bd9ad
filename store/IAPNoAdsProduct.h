#pragma once
// The removal of interstitials and banners: bought once for good, at the normal or the
// discounted price.
#include "store/IAPProductBase.h"

namespace vk {

class IAPNoAdsProduct final : public IAPProductBase {
public:
    using IAPProductBase::IAPProductBase;
    int ProductType() const override { return kNonConsumable; }
    std::string Category() const override { return "NoAds"; }
    void Consume() override;
};

}  // namespace vk
