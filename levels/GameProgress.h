#pragma once
// Progress of both modes, loaded (or created) when the service is created.
#include <map>

#include "core/GameMode.h"
#include "core/Singleton.h"
#include "levels/GameModeData.h"
#include "levels/GameModeProgress.h"

namespace vk {

class GameProgress : public Singleton<GameProgress> {
    VK_COMPONENT(GameProgress)
public:
    void Awake() override;

    // Null (and logged) for a mode without progress.
    GameModeProgress* GetProgress(GameMode mode);
    void SetProgress(GameMode mode, int level, int score);
    // Stars of both modes together.
    int AcquiredStarsCount() const;
    // Whether the world may be entered: always in Standard; elsewhere once its first level's
    // advert was watched or enough stars were collected over all modes.
    bool IsLevelUnlocked(const WorldData& worldData, const GameModeData& modeData);

    std::map<GameMode, GameModeProgress> gameModesProgress;
};

}  // namespace vk
