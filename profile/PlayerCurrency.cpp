/*
 * Reads and changes the coin and gem balances in the profile's PlayerData. Both currencies share
 * Add and Consume, which take the balance as a member pointer and raise the channel they are
 * given; the setters write without raising anything.
 */
#include "profile/PlayerCurrency.h"

#include "platform/core/Math.h"
#include "profile/UserPreferences.h"

namespace vk {
namespace {
// Null once the profile has shut down (quitting); the wallet then reads 0 and changes nothing.
PlayerData* Data() {
    UserPreferences* prefs = UserPreferences::instance();
    return prefs ? &prefs->playerData : nullptr;
}

bool Consume(int PlayerData::*field, int value, Observable::Subject<>& channel) {
    PlayerData* d = Data();
    // A balance equal to the value is enough: 50 minus 50 leaves 0.
    if (!d || d->*field < value) return false;
    // Written before Rise, so a listener that reads the balance gets the new one.
    d->*field -= value;
    channel.Rise();
    return true;
}

void Add(int PlayerData::*field, int value, Observable::Subject<>& channel) {
    if (PlayerData* d = Data()) {
        d->*field = SaturatingAdd(d->*field, value);
        channel.Rise();
    }
}
}  // namespace

int PlayerCurrency::Money() {
    PlayerData* d = Data();
    return d ? d->money : 0;
}
void PlayerCurrency::SetMoney(int value) {
    if (PlayerData* d = Data()) d->money = value;
}
int PlayerCurrency::Gems() {
    PlayerData* d = Data();
    return d ? d->gems : 0;
}
void PlayerCurrency::SetGems(int value) {
    if (PlayerData* d = Data()) d->gems = value;
}

bool PlayerCurrency::HaveMoney(int value) {
    // With no profile Money() is 0, so asking for 0 still gives true, while ConsumeMoney(0) gives
    // false.
    return Money() >= value;
}
bool PlayerCurrency::HaveGems(int value) {
    return Gems() >= value;
}
void PlayerCurrency::AddMoney(int value) {
    Add(&PlayerData::money, value, OnMoneyValueChanged);
}
void PlayerCurrency::AddGems(int value) {
    Add(&PlayerData::gems, value, OnGemsValueChanged);
}
bool PlayerCurrency::ConsumeMoney(int value) {
    return Consume(&PlayerData::money, value, OnMoneyValueChanged);
}
bool PlayerCurrency::ConsumeGems(int value) {
    return Consume(&PlayerData::gems, value, OnGemsValueChanged);
}

}  // namespace vk
