/*
 * Grants a coin pack by adding its amount to PlayerCurrency; saving is left to the caller.
 */
#include "store/IAPCoinsProduct.h"

#include "profile/PlayerCurrency.h"

namespace vk {

void IAPCoinsProduct::Consume() {
    PlayerCurrency::AddMoney(coins);
}

}  // namespace vk
