/*
 * Grants a gem pack by adding its amount to PlayerCurrency; saving is left to the caller.
 */
#include "store/IAPGemsProduct.h"

#include "profile/PlayerCurrency.h"

namespace vk {

void IAPGemsProduct::Consume() {
    PlayerCurrency::AddGems(gems);
}

}  // namespace vk
