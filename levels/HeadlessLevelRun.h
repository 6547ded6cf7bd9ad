#pragma once
// A level played straight from the command line (--mode, --level): the game room opens on that
// level with no menus, and when its end panel appears one line says how it went:
//   level-result mode=Standard level=3 outcome=win stars=3 shots=1
//   level-result mode=Standard level=3 outcome=lose reason=NoAmmo shots=4
// Scripts, tests and the level benchmarks read that line.
#include <functional>
#include <optional>
#include <string>

#include "core/GameMode.h"
#include "platform/core/Component.h"

namespace vk {

class GameObject;
class Runtime;

class HeadlessLevelRun : public Component {
    VK_COMPONENT(HeadlessLevelRun)
public:
    static constexpr const char* kGameRoomScene = "GameRoom";

    GameMode mode = GameMode::Standard;
    int level = 1;
    bool exitOnEnd = false;
    int shots = 0;  // shots fired so far
    // Where the result line goes; standard output unless replaced (tests).
    std::function<void(const std::string&)> output;

    // "standard" or "rocket" (any case); nothing otherwise. An empty name is Standard.
    static std::optional<GameMode> ParseMode(const std::string& name);
    // Chooses the level for the next game room and leaves a watcher that outlives scene changes.
    // Returns the scene to open, or nothing (logged) when the mode or level does not exist.
    static std::optional<std::string> Begin(Runtime& runtime, const std::string& modeName, int level,
                                            bool exitOnEnd);

    static std::string WinLine(GameMode mode, int level, int stars, int shots);
    // loseType: 0 no ammunition, 1 a hostage died.
    static std::string LoseLine(GameMode mode, int level, int loseType, int shots);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool reported() const { return reported_; }

private:
    void OnPlayerShoot(GameObject* shot);
    void Report(const std::string& line);
    bool reported_ = false;
};

}  // namespace vk
