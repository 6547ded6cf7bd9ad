#pragma once
// Every gameplay-wide channel. Gameplay objects raise these instead of holding references to each
// other; listeners register when created and unregister when destroyed. Channels are per thread so
// the level solver can run several sessions side by side.
#include "core/DeathCause.h"
#include "core/LevelResult.h"
#include "core/Subject.h"

namespace vk {

class GameObject;
class EnemyController;

struct GameActions {
    template <class... A>
    using Subject = Observable::Subject<A...>;

    // Event channels.
    static inline thread_local Subject<GameObject*> OnPlayerShoot;
    static inline thread_local Subject<> OnPlayerLostLife;
    static inline thread_local Subject<> OnEnemyDie;
    static inline thread_local Subject<GameObject*> OnSpecificEnemyDie;
    static inline thread_local Subject<> OnEnemyRessurection;
    static inline thread_local Subject<GameObject*> OnSpecificEnemyRessurection;
    static inline thread_local Subject<> OnHostageDie;
    static inline thread_local Subject<> OnBulletDestroyed;
    static inline thread_local Subject<bool> OnInputEnableChanged;
    static inline thread_local Subject<> OnReviveUsed;
    static inline thread_local Subject<> OnPlayNext;
    static inline thread_local Subject<> OnBackToMenu;
    static inline thread_local Subject<> OnRestartLevel;
    static inline thread_local Subject<> OnSkipLevel;
    static inline thread_local Subject<> OnThreeStarsBought;
    static inline thread_local Subject<> OnTimeEnd;

    // Plain callback channels.
    static inline thread_local Multicast<EnemyController*, DeathCause> OnEnemyDeathWithCause;
    static inline thread_local Multicast<int> OnBulletCombo;
    static inline thread_local Multicast<> OnRicochet;
    static inline thread_local Multicast<> OnBoxExplode;
    static inline thread_local Multicast<> OnBoxDestroyed;
    static inline thread_local Multicast<> OnBalloonPoped;
    static inline thread_local Multicast<> OnButtonPushed;
    static inline thread_local Multicast<> OnLostAmmo;
    static inline thread_local Multicast<int> OnClockUpdateTick;
    static inline thread_local Multicast<> DiscountPanelClosed;
    static inline thread_local Multicast<> RateAppPanelCreated;
    static inline thread_local Multicast<> NoAdsIAPObtained;
    static inline thread_local Multicast<> OnWorldBegin;
    static inline thread_local Multicast<> CoinMultiplierGranted;
    static inline thread_local Multicast<const LevelResult&> OnLevelDecided;
    static inline thread_local CallbackSlot<> OnPrizeWheelSpinStart;
};

}  // namespace vk
