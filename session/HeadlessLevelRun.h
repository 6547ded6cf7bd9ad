#pragma once
// A level played straight from the command line (--mode, --level): the game room opens on that
// level with no menus, and the moment the level controller decides how it ended one line says so
// (with --exit-on-end the run then ends once the end panel has appeared):
//   level-result mode=Standard level=3 outcome=win stars=3 shots=1
//   level-result mode=Standard level=3 outcome=lose reason=NoAmmo shots=4
//   level-result mode=Standard level=3 outcome=undecided shots=2
//   level-result mode=Bonus level=2 outcome=win coins=45 shots=1       (a bonus level, --bonus N)
// The last one comes from a scripted run (or a headless one) whose input has run out while the
// level has waited for a shot for kUndecidedSeconds: with --exit-on-end it ends the run with status 3.
// Scripts, tests and the level benchmarks read that line. With `lastLevel` above `level`, each
// level's end is followed by the next level (through the loading screen, as from the level picker)
// until `lastLevel` has been played; the run's status is then 3 if any of them ended undecided.
#include <functional>
#include <optional>
#include <string>

#include "core/GameMode.h"
#include "core/LevelResult.h"
#include "platform/core/Component.h"

namespace vk {

class GameObject;
class Runtime;

class HeadlessLevelRun : public Component {
    VK_COMPONENT(HeadlessLevelRun)
public:
    static constexpr float kUndecidedSeconds = 5.0f;  // of game time, waiting for a shot
    // Waiting for a shot that cannot come ends the run after this long even while something still
    // moves: a bazooka firing at the gunner for ever would otherwise keep the level open.
    static constexpr float kUndecidedMovingSeconds = 60.0f;
    static constexpr int kUndecidedExitCode = 3;
    // A decided level whose input has run out waits this long for its end panel, closing with the
    // back key, once a second, what comes first (the panel announcing a mode the stars opened); then
    // the run gives up on it with kUndecidedExitCode.
    static constexpr float kEndPanelSeconds = 10.0f;
    // A file the run needs (the level, a shot, the game room or anything they use) is missing or
    // broken: with exitOnEnd the run ends at the first such fault, as its result could not be trusted.
    static constexpr int kContentFaultExitCode = 5;

    GameMode mode = GameMode::Standard;
    int level = 1;
    bool bonus = false;  // `level` is a bonus level's number
    bool exitOnEnd = false;
    // The level is the one the session plays (chosen in the menus), read as it starts.
    bool followSession = false;
    int lastLevel = 0;  // play on to this level; 0: just `level`
    int shots = 0;      // shots fired so far in this level
    // Called when the next level has been chosen, before its scene loads (the host swaps scripts).
    std::function<void(int level)> onNextLevel;
    // Where the result line goes; standard output unless replaced (tests).
    std::function<void(const std::string&)> output;
    // Whether more input may still come (a script with events left). Unset: a person plays, and
    // the level never ends undecided.
    std::function<bool()> inputPending;

    // "standard" or "rocket" (any case); nothing otherwise. An empty name is Standard.
    static std::optional<GameMode> ParseMode(const std::string& name);
    // Chooses the level for the next game room and leaves a watcher that outlives scene changes.
    // Returns the scene to open, or nothing (logged) when the mode or level does not exist.
    static std::optional<std::string> Begin(Runtime& runtime, const std::string& modeName, int level,
                                            bool exitOnEnd);
    // The same for bonus level `bonus` (from 1) of the mode; the level after its slot (level 11 for
    // the first) is the one that follows it.
    static std::optional<std::string> BeginBonus(Runtime& runtime, const std::string& modeName, int bonus,
                                                 bool exitOnEnd);
    // A run through the menus: the watcher reports the first level they start, whichever it is.
    static HeadlessLevelRun* Watch(Runtime& runtime, bool exitOnEnd);

    static std::string ResultLine(GameMode mode, int level, const LevelResult& result);
    static std::string BonusResultLine(int bonus, const LevelResult& result);
    static std::string UndecidedLine(GameMode mode, int level, int shots);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Ends a run that was to end with its level, for a level that cannot be played; false (nothing
    // done) for any other run.
    static bool EndForUnplayable(Runtime& runtime);

    bool reported() const { return reported_; }
    // The run was stopped (--seconds, --frames) before the level it waits for had ended: with
    // exitOnEnd that level is reported undecided, and the run's status is returned (3 then, and
    // for a run through the menus that never started a level), so a cut-short run never passes
    // for a finished one. Without exitOnEnd, 0.
    int StoppedEarly();
    // Whether the level takes a press now: after its information panel, while shots are left.
    bool acceptsInput() const { return inputOpen_; }

private:
    // A watcher for one level chosen on the command line, with the services the skipped scenes start.
    static HeadlessLevelRun* Open(Runtime& runtime, GameMode mode, int level, bool exitOnEnd);
    void TakeSessionLevel();
    void OnPlayerShoot(GameObject* shot);
    void OnInputEnableChanged(bool open);
    void OnLevelDecided(const LevelResult& result);
    void Report(const std::string& line);
    void PlayNextLevel();
    bool WaitForEndPanel();
    bool reported_ = false;
    bool levelSeen_ = false;       // a run through the menus has started its level
    int exitCode_ = -1;            // once the level has ended
    int worstExitCode_ = 0;        // over the levels played
    int contentFaultsBefore_ = 0;  // in the process when the run began
    int decidedListener_ = 0;
    bool inputOpen_ = false;
    float waited_ = 0.0f;        // game seconds the level has waited for input with none left to come
    float waitedMoving_ = 0.0f;  // the same, counting the time something moved
    float endWaited_ = 0.0f;     // game seconds since the decision without an end panel, input run out
    float nextBack_ = 1.0f;      // when the back key goes next, on that clock
};

}  // namespace vk
