#include "ads/GameEndPermissions.h"

namespace vk {

GameEndPermissions::AdsResult GameEndPermissions::RequestAd(bool /*won*/) {
    return {};
}

GameEndPermissions::AdsResult GameEndPermissions::ShowRestartAd() {
    return {};
}

}  // namespace vk
