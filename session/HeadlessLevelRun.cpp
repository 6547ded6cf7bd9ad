#include "session/HeadlessLevelRun.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>

#include "ads/AdsController.h"
#include "core/GameActions.h"
#include "core/Globals.h"
#include "core/SceneNames.h"
#include "hud/UI_LosePanel.h"
#include "hud/UI_WinPanel.h"
#include "levels/BonusLevelsLibrary.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameplayeHelper.h"
#include "menus/BackManager.h"
#include "menus/GameNotice.h"
#include "menus/LoadingCanvasController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "profile/UserPreferences.h"
#include "session/GameController.h"
#include "store/IAPController.h"

namespace vk {

VK_REGISTER_COMPONENT(HeadlessLevelRun);

std::optional<GameMode> HeadlessLevelRun::ParseMode(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.empty() || lower == "standard") return GameMode::Standard;
    if (lower == "rocket") return GameMode::Rocket;
    return std::nullopt;
}

std::optional<std::string> HeadlessLevelRun::Begin(Runtime& runtime, const std::string& modeName, int level,
                                                   bool exitOnEnd) {
    const int faultsBefore = ContentLoad::Faults();  // the level tables are read below
    auto mode = ParseMode(modeName);
    if (!mode) {
        Log::Error("Unknown game mode '" + modeName + "' (standard or rocket)");
        return std::nullopt;
    }
    if (!GameplayeHelper::InitializeGameData(*mode, level)) {
        Log::Error(std::string("There is no ") + GameModeName(*mode) + " level " + std::to_string(level));
        return std::nullopt;
    }
    Open(runtime, *mode, level, exitOnEnd)->contentFaultsBefore_ = faultsBefore;
    return std::string(scenes::kGameRoom);
}

HeadlessLevelRun* HeadlessLevelRun::Open(Runtime& runtime, GameMode mode, int level, bool exitOnEnd) {
    // The level opens without the loading scene: read the profile now, as that scene would, so
    // the level starts from the player's own coins, skins and counters.
    if (UserPreferences* prefs = UserPreferences::instance())
        prefs->StartRoutine(prefs->InitializePlayerData());
    GameNotice::instance();  // a save that fails is shown here too
    GameObject* holder = runtime.CreateObject("(headless level run)");
    holder->MarkPersistent();
    auto* run = holder->AddComponent<HeadlessLevelRun>();
    run->mode = mode;
    run->level = level;
    run->exitOnEnd = exitOnEnd;
    run->contentFaultsBefore_ = ContentLoad::Faults();
    // No loading scene and no main menu: start the store, and the adverts as the consent check
    // would for a player who has answered, so scripted runs meet the same end-of-level adverts.
    AdsController::InitializeAds();
    IAPController::EnsureCreated();
    return run;
}

std::optional<std::string> HeadlessLevelRun::BeginBonus(Runtime& runtime, const std::string& modeName,
                                                        int bonus, bool exitOnEnd) {
    const int faultsBefore = ContentLoad::Faults();  // the bonus levels are read below
    auto mode = ParseMode(modeName);
    if (!mode) {
        Log::Error("Unknown game mode '" + modeName + "' (standard or rocket)");
        return std::nullopt;
    }
    BonusLevelsLibrary& library = BonusLevelsLibrary::Shared();
    const auto* levels = library.GetLevels(*mode);
    const int count = levels ? static_cast<int>(levels->size()) : 0;
    if (!library.Choose(*mode, bonus - 1)) {
        Log::Error(std::string("There is no ") + GameModeName(*mode) + " bonus level " +
                   std::to_string(bonus) +
                   (count > 0 ? " (bonus levels 1-" + std::to_string(count) + ")" : " (the mode has none)"));
        return std::nullopt;
    }
    // Bonus level i comes after level 10 or 20 of world i / 2 + 1; the level after that follows it.
    const int index = bonus - 1;
    const int world = index / 2 + 1;
    const int slot = (index % 2 + 1) * 10;
    std::optional<LevelData> next;
    if (GameModeDataManager* catalogues = GameModeDataManager::instance())
        if (const GameModeData* data = catalogues->GetGameModeData(*mode))
            for (const LevelData& l : data->GetWorldLevels(world))
                if (l.levelId == slot) next = GameplayeHelper::GetNextLevel(SinglePlayerGameData(*mode, l));
    if (next)
        GameplayeHelper::InitializeGameData(*mode, next);
    else
        GameplayeHelper::InitializeGameData(*mode, 1);
    HeadlessLevelRun* run = Open(runtime, *mode, bonus, exitOnEnd);
    run->bonus = true;
    run->contentFaultsBefore_ = faultsBefore;
    return std::string(scenes::kBonusGameRoom);
}

HeadlessLevelRun* HeadlessLevelRun::Watch(Runtime& runtime, bool exitOnEnd) {
    GameObject* holder = runtime.CreateObject("(headless level run)");
    holder->MarkPersistent();
    auto* run = holder->AddComponent<HeadlessLevelRun>();
    run->followSession = true;
    run->exitOnEnd = exitOnEnd;
    run->contentFaultsBefore_ = ContentLoad::Faults();
    return run;
}

void HeadlessLevelRun::TakeSessionLevel() {
    if (!followSession || reported_) return;
    Globals* globals = Globals::IsQuitting() ? nullptr : Globals::instance();
    if (!globals || !globals->gameData.LevelData()) return;
    mode = globals->gameData.Mode();
    level = globals->gameData.LevelData()->absoluteLevelId;
    levelSeen_ = true;
}

int HeadlessLevelRun::StoppedEarly() {
    if (!exitOnEnd) return 0;
    if (reported_) return std::max(worstExitCode_, exitCode_);  // decided; its panel was still coming
    if (followSession && !levelSeen_) {
        Log::Error("The run ended before the menus started a level");
        return kUndecidedExitCode;
    }
    Report(UndecidedLine(mode, level, shots));
    return kUndecidedExitCode;
}

std::string HeadlessLevelRun::ResultLine(GameMode mode, int level, const LevelResult& result) {
    std::string line =
        std::string("level-result mode=") + GameModeName(mode) + " level=" + std::to_string(level);
    if (result.outcome == LevelResult::Outcome::Win)
        line += " outcome=win stars=" + std::to_string(result.stars);
    else
        line += std::string(" outcome=lose reason=") + LoseTypeName(result.reason);
    return line + " shots=" + std::to_string(result.shots);
}

std::string HeadlessLevelRun::BonusResultLine(int bonus, const LevelResult& result) {
    return "level-result mode=Bonus level=" + std::to_string(bonus) +
           " outcome=win coins=" + std::to_string(result.coins) + " shots=" + std::to_string(result.shots);
}

std::string HeadlessLevelRun::UndecidedLine(GameMode mode, int level, int shots) {
    return std::string("level-result mode=") + GameModeName(mode) + " level=" + std::to_string(level) +
           " outcome=undecided shots=" + std::to_string(shots);
}

void HeadlessLevelRun::Awake() {
    GameActions::OnPlayerShoot.Register(this, &HeadlessLevelRun::OnPlayerShoot);
    GameActions::OnInputEnableChanged.Register(this, &HeadlessLevelRun::OnInputEnableChanged);
    decidedListener_ = GameActions::OnLevelDecided.Add([this](const LevelResult& r) { OnLevelDecided(r); });
}

void HeadlessLevelRun::OnDestroy() {
    GameActions::OnPlayerShoot.Unregister(this, &HeadlessLevelRun::OnPlayerShoot);
    GameActions::OnInputEnableChanged.Unregister(this, &HeadlessLevelRun::OnInputEnableChanged);
    GameActions::OnLevelDecided.Remove(decidedListener_);
}

void HeadlessLevelRun::OnInputEnableChanged(bool open) {
    inputOpen_ = open;
    TakeSessionLevel();
}

namespace {
// Something still moving may yet decide the level: a ragdoll rocking on a ledge can tip over
// twenty seconds after the shot. Still means what Box2D would let fall asleep.
bool SomethingMoves(Runtime& runtime) {
    constexpr float kStillSpeed = 0.01f;  // metres per second
    constexpr float kStillTurn = 2.0f;    // degrees per second
    for (const Rigidbody2D* body : PhysicsWorld::Of(runtime).bodies()) {
        if (body->bodyType() != RigidbodyType2D::Dynamic || !body->IsAwake()) continue;
        if (body->velocity().Magnitude() > kStillSpeed || std::abs(body->angularVelocity()) > kStillTurn)
            return true;
    }
    return false;
}
}  // namespace

void HeadlessLevelRun::OnPlayerShoot(GameObject*) {
    if (!reported_) ++shots;
}

void HeadlessLevelRun::OnLevelDecided(const LevelResult& result) {
    if (reported_) return;
    TakeSessionLevel();
    Report(bonus ? BonusResultLine(level, result) : ResultLine(mode, level, result));
    exitCode_ = 0;
}

void HeadlessLevelRun::PlayNextLevel() {
    ++level;
    shots = 0;
    reported_ = inputOpen_ = false;
    exitCode_ = -1;
    waited_ = waitedMoving_ = endWaited_ = 0.0f;
    nextBack_ = 1.0f;
    if (!GameplayeHelper::InitializeGameData(mode, level)) {
        Log::Error(std::string("There is no ") + GameModeName(mode) + " level " + std::to_string(level));
        Application::Quit(2);
        return;
    }
    if (onNextLevel) onNextLevel(level);
    LoadingCanvasController::LoadScene(scenes::kGameRoom);
}

// With no input left a panel before the end panel would wait for a press for ever: it gets the back
// key, as a player would close it. False while the end panel may still come.
bool HeadlessLevelRun::WaitForEndPanel() {
    if (!inputPending || inputPending()) return false;
    endWaited_ += Time::deltaTime();
    if (endWaited_ >= nextBack_) {
        nextBack_ = endWaited_ + 1.0f;
        if (!BackManager::IsQuitting())
            if (BackManager* back = BackManager::instance()) back->Dispatch();
    }
    if (endWaited_ < kEndPanelSeconds) return false;
    Log::Error("Level " + std::to_string(level) + " was decided, but its end panel did not come in " +
               std::to_string(static_cast<int>(kEndPanelSeconds)) + " s with the input run out");
    exitCode_ = kUndecidedExitCode;
    return true;
}

bool HeadlessLevelRun::EndForUnplayable(Runtime& runtime) {
    HeadlessLevelRun* run = runtime.FindObjectOfType<HeadlessLevelRun>(true);
    if (!run || !run->exitOnEnd) return false;
    Log::Error("The run ends with status " + std::to_string(kContentFaultExitCode) +
               ": the level cannot be played (see above)");
    Application::Quit(kContentFaultExitCode);
    return true;
}

void HeadlessLevelRun::LateUpdate() {
    Runtime& runtime = gameObject().runtime();
    if (exitOnEnd && ContentLoad::Faults() > contentFaultsBefore_) {
        if (!Application::quitRequested())
            Log::Error("The run ends with status " + std::to_string(kContentFaultExitCode) +
                       ": a file of the game is missing or broken (see above)");
        Application::Quit(kContentFaultExitCode);
        return;
    }
    if (exitCode_ >= 0) {
        // A decided level ends the run once its end panel is there (what the panel keeps is stored).
        const bool panel =
            runtime.FindObjectOfType<UI_WinPanel>() || runtime.FindObjectOfType<UI_LosePanel>();
        if (!panel && exitCode_ == 0 && !WaitForEndPanel()) return;
        worstExitCode_ = std::max(worstExitCode_, exitCode_);
        if (level < lastLevel) return PlayNextLevel();
        if (exitOnEnd) Application::Quit(worstExitCode_);
        return;
    }
    if (reported_) return;
    // Shots left, nothing in flight and no input to come: the level would wait for ever.
    const bool waiting =
        exitOnEnd && inputPending && !inputPending() && inputOpen_ && GameController::ShotsInFlight() == 0;
    const bool idle = waiting && !SomethingMoves(runtime);
    waited_ = idle ? waited_ + Time::deltaTime() : 0.0f;
    waitedMoving_ = waiting ? waitedMoving_ + Time::deltaTime() : 0.0f;
    if (waited_ >= kUndecidedSeconds || waitedMoving_ >= kUndecidedMovingSeconds) {
        Report(UndecidedLine(mode, level, shots));
        exitCode_ = kUndecidedExitCode;  // the run goes on or ends from the next frame
    }
}

void HeadlessLevelRun::Report(const std::string& line) {
    reported_ = true;
    if (output) {
        output(line);
    } else {
        // Only here: the result is one line of standard output, not repeated in the log.
        std::cout << line << std::endl;
    }
}

}  // namespace vk
