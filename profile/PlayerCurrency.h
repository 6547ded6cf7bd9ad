#pragma once
// The wallet over the profile's coins and gems. It never saves: callers call
// UserPreferences::Save() when their transaction is complete.
#include "core/Subject.h"

namespace vk {

struct PlayerCurrency {
    static inline thread_local Observable::Subject<> OnMoneyValueChanged;
    static inline thread_local Observable::Subject<> OnGemsValueChanged;

    static int Money();
    static void SetMoney(int value);
    static int Gems();
    static void SetGems(int value);

    static bool HaveMoney(int value);
    static bool HaveGems(int value);
    static void AddMoney(int value);
    static void AddGems(int value);
    // Subtracts and raises the channel when the balance covers `value`; otherwise changes nothing.
    static bool ConsumeMoney(int value);
    static bool ConsumeGems(int value);
};

}  // namespace vk
