#pragma once
// The saved state of one level: best stars, lock, and whether its world was opened by an advert.
// Field order is the save format's key order.
#include <vector>

#include "platform/core/Reflect.h"

namespace vk {

struct LevelProgress {
    int absoluteLevelId = 0;
    int levelScore = 0;  // best stars, 0 to 3
    bool isLocked = false;
    bool isAdWatched = false;  // on the first level of a world opened by a rewarded advert

    // An unlocked entry with that score.
    static LevelProgress WithScore(int absoluteLevelId, int levelScore) {
        return LevelProgress{absoluteLevelId, levelScore, false, false};
    }
    // An entry with score 0.
    static LevelProgress WithLock(int absoluteLevelId, bool isLocked) {
        return LevelProgress{absoluteLevelId, 0, isLocked, false};
    }

    void setUnlocked() { isLocked = false; }

    void Reflect(Reflector& r) {
        r.Field("absoluteLevelId", absoluteLevelId);
        r.Field("levelScore", levelScore);
        r.Field("isLocked", isLocked);
        r.Field("isAdWatched", isAdWatched);
    }
    bool operator==(const LevelProgress&) const = default;
};

// What a progress file holds.
struct LvlStatusListSerializable {
    std::vector<LevelProgress> LevelsCompleted;
    void Reflect(Reflector& r) { r.Field("LevelsCompleted", LevelsCompleted); }
};

}  // namespace vk
