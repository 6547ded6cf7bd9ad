#include "app/vantor-solve/GameLevelSimulator.h"

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/vantor-solve/ShotScript.h"
#include "core/GameActions.h"
#include "core/SceneNames.h"
#include "core/SessionState.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyProtection.h"
#include "enemies/EnemyTriggerCollider.h"
#include "enemies/Ragdoll2D.h"
#include "hud/LevelInfoPanel.h"
#include "levels/GameplayeHelper.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/data/Templates.h"
#include "platform/host/EngineServices.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "player/BulletBehaviour.h"
#include "player/CharacterController.h"
#include "player/CharacterWithGrenadeController.h"
#include "player/GrenadeThrowingInputController.h"
#include "player/InputController.h"
#include "session/GameController.h"
#include "session/HeadlessLevelRun.h"

namespace vk::solve {

namespace fs = std::filesystem;

void PrepareSolverProcess(const std::vector<std::string>& roots, int windowWidth, int windowHeight) {
#ifdef __GLIBC__
    // Every playthrough frees a whole runtime and builds the next one at once. By default the
    // allocator hands freed memory back to the system at each teardown and takes it again, page
    // by page, for the next build; the solver keeps it instead (its peak is a few runtimes).
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    Resources::SetRoots(roots);
    Screen::SetSize(windowWidth, windowHeight);
    Application::SetHeadless(true);
    Application::SetVSyncCount(0);
    // Saves go nowhere: the data folder sits below a plain file, so nothing can be written into
    // it. Every playthrough starts from a first-run profile, and worker threads never race over
    // one save file (nor wait for it to reach the disk).
    const fs::path blocker = fs::temp_directory_path() / ("vantor-solve-" + std::to_string(::getpid()));
    static std::string made;
    if (made.empty()) {
        made = blocker.string();
        std::atexit([] { std::remove(made.c_str()); });
    }
    if (std::FILE* f = std::fopen(blocker.c_str(), "w")) std::fclose(f);
    DataFolder::SetPath((blocker / "saves").string());
}

// A runtime with the game host's engine services, on the level of the config.
struct Playthrough {
    explicit Playthrough(const GameSimConfig& c) : config(c) {
        // A fresh runtime sees the program as it is at start-up.
        ResetSessionState();
        // Every playthrough builds the same templates: copy them from data built once.
        Templates::UsePrototypes(true);

        runtime = std::make_unique<Runtime>();
        InstallEngineServices(*runtime, {AudioSystem::Backend::Null,
                                         std::make_unique<NullRenderBackend>(c.windowWidth, c.windowHeight),
                                         /*present=*/false});
        // As a headless level run chooses its level (its result line is not needed here: the
        // outcome is read from the game the moment it is decided).
        if (!GameplayeHelper::InitializeGameData(c.mode, c.level)) return;
        GameController::showTutorials = false;
        runtime->LoadScene(scenes::kGameRoom);
        runtime->FlushSceneLoad();
        controller = runtime->FindObjectOfType<GameController>();
        ok = controller != nullptr;
    }
    ~Playthrough() {
        GameActions::OnPlayerShoot.Unregister(this, "solver");
        runtime.reset();
        // Nothing of this playthrough may reach the next one on this thread.
        ResetSessionState();
    }

    // One frame at the fixed step, fed like the game host feeds its script.
    void Frame(InputScript* script) {
        const double dt = runtime->time().fixedDeltaTime;
        if (script) script->Feed(runtime->time().realtime + dt, runtime->input());
        const double before = runtime->time().fixedTime;
        runtime->Tick(static_cast<float>(dt));
        steps += std::lround((runtime->time().fixedTime - before) / dt);
    }
    double Now() const { return runtime->time().realtime; }

    const GameSimConfig& config;
    std::unique_ptr<Runtime> runtime;
    GameController* controller = nullptr;
    long long steps = 0;
    bool ok = false;
};

namespace {

double Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where a shot kills the enemy: its hit area, else the figure itself.
Vector2 HitPoint(const EnemyController& e) {
    const GameObject* area = e.triggerCollider ? &e.triggerCollider->gameObject() : &e.gameObject();
    return area->transform().position();
}

std::vector<Vector2> LiveTargets(Runtime& rt) {
    std::vector<Vector2> out;
    for (EnemyController* e : rt.FindObjectsOfType<EnemyController>())
        if (!e->isDead) out.push_back(HitPoint(*e));
    return out;
}

int ArmourLeft(Runtime& rt) {
    int n = 0;
    for (EnemyProtection* p : rt.FindObjectsOfType<EnemyProtection>()) n += p->IsEnable() && !p->Destroyed();
    return n;
}

// How a thrower turns a drag into a flight, read from the level's own thrower.
ThrowFacts ThrowerFacts(const CharacterWithGrenadeController& character,
                        const GrenadeThrowingInputController& input) {
    ThrowFacts t;
    t.origin = character.ShootPosition();
    const float mass = character.ProjectileMass();
    t.speedPerDrag = mass > 0 ? character.ThrowImpulse({1.0f, 0.0f}).x / mass : 0.0f;
    t.gravity = Physics2D::gravity().y;
    t.inputModifier = input.inputModifier;
    t.inputSize = input.inputSize;
    // The middle of the screen: a press lands anywhere, and the longest drag stays in view.
    t.press = {0.0f, 0.0f};
    return t;
}

}  // namespace

std::optional<LevelFacts> GameLevelSimulator::Probe(std::string& error) {
    Playthrough play(config_);
    if (!play.ok) {
        error = "the game room did not open on level " + std::to_string(config_.level);
        return std::nullopt;
    }
    Runtime& rt = *play.runtime;
    auto* input = rt.FindObjectOfType<InputController>();
    auto* character = rt.FindObjectOfType<CharacterController>();
    auto* thrower = rt.FindObjectOfType<CharacterWithGrenadeController>();
    auto* throwInput = rt.FindObjectOfType<GrenadeThrowingInputController>();
    const bool throws = !character && thrower && throwInput;
    if (!throws && (!input || !character)) {
        error = "level " + std::to_string(config_.level) + " has no character to aim with";
        return std::nullopt;
    }
    // Input is switched off at the start and on again once the information panel is gone.
    bool ready = false;
    for (int frame = 0; frame < 1000 && !ready; ++frame) {
        play.Frame(nullptr);
        ready = (throws ? throwInput->inputEnable : input->inputEnable) &&
                !rt.FindObjectOfType<LevelInfoPanel>(true) && !play.controller->specialPanelVisible;
    }
    if (!ready) {
        error = "level " + std::to_string(config_.level) + " never accepted input";
        return std::nullopt;
    }
    LevelFacts facts;
    facts.level = config_.level;
    facts.goldShots = play.controller->initialGoldBullets;
    facts.allShots = play.controller->initialBullets;
    facts.enemies = EnemyController::ENEMIES_ALIVE;
    if (throws) {
        facts.thrower = ThrowerFacts(*thrower, *throwInput);
        facts.aimOrigin = facts.thrower->origin;
    } else {
        GameObject* arm = character->armTransform ? character->armTransform.get() : &character->gameObject();
        facts.aimOrigin = arm->transform().position();
    }
    facts.targets = LiveTargets(rt);
    facts.armour = ArmourLeft(rt);
    facts.firstShotTime = AlignShotTime(play.Now() + config_.firstShotMargin, rt.time().fixedDeltaTime);
    facts.steps = play.steps;
    return facts;
}

SimResult GameLevelSimulator::Run(const std::vector<Shot>& shots) {
    using Clock = std::chrono::steady_clock;
    SimResult result;
    const auto setupStart = Clock::now();
    std::optional<Playthrough> built(std::in_place, config_);
    result.setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
    if (built->ok) Play(*built, shots, result);
    const auto teardownStart = Clock::now();
    built.reset();
    result.setupSeconds += std::chrono::duration<double>(Clock::now() - teardownStart).count();
    return result;
}

void GameLevelSimulator::Play(Playthrough& play, const std::vector<Shot>& shots, SimResult& result) {
    Runtime& rt = *play.runtime;
    std::string error;
    auto script = InputScript::Parse(ShotScriptText(shots), "solver", error);
    if (!script) {
        result.outcome = Outcome::Rejected;
        return;
    }

    std::vector<Ref<GameObject>> lastShotBullets;
    int fired = 0;
    GameActions::OnPlayerShoot.Register(&play, "solver", [&](GameObject* bullet) {
        ++fired;
        if (fired == static_cast<int>(shots.size())) lastShotBullets.clear();
        if (bullet && fired == static_cast<int>(shots.size())) lastShotBullets.push_back(bullet->ref());
    });

    struct Target {
        Ref<EnemyController> enemy;
        Ref<GameObject> hitArea;
    };
    std::vector<Target> targets;
    for (EnemyController* e : rt.FindObjectsOfType<EnemyController>(true)) {
        Target t{Ref<EnemyController>::From(e), e->gameObject().ref()};
        if (e->triggerCollider) t.hitArea = e->triggerCollider->gameObject().ref();
        targets.push_back(t);
    }

    std::optional<LevelResult> decided;
    const int decidedListener = GameActions::OnLevelDecided.Add([&](const LevelResult& r) {
        if (!decided) decided = r;
    });

    const double frame = rt.time().fixedDeltaTime;
    const double lastShotTime = shots.empty() ? 0.0 : shots.back().time;
    double settledSince = -1.0;
    while (true) {
        play.Frame(&*script);
        const double now = play.Now();

        for (const auto& b : lastShotBullets) {
            GameObject* bullet = b.get();
            if (!bullet || bullet->isDestroyed()) continue;
            const Vector2 p = bullet->transform().position();
            for (const auto& t : targets) {
                EnemyController* e = t.enemy.get();
                if (!e || e->isDead) continue;
                GameObject* area = t.hitArea ? t.hitArea.get() : &e->gameObject();
                result.closest = std::min(result.closest, Distance(p, area->transform().position()));
            }
        }

        if (decided) {
            if (decided->outcome == LevelResult::Outcome::Win) {
                result.outcome = Outcome::Win;
                result.stars = decided->stars;
            } else {
                result.outcome =
                    decided->reason == LoseType::HostageDead ? Outcome::LoseHostage : Outcome::LoseNoAmmo;
            }
            break;
        }

        if (fired < static_cast<int>(shots.size())) {
            // A press whose release has long passed without a shot: the level refused it.
            const double due = shots[static_cast<size_t>(fired)].time + kReleaseDelay + 5 * frame;
            if (now > due) {
                result.outcome = Outcome::Rejected;
                break;
            }
            continue;
        }
        if (GameController::ShotsInFlight() == 0) {
            if (settledSince < 0) settledSince = now;
            if (now - settledSince >= config_.settleSeconds - 1e-9) {
                result.outcome = Outcome::Pending;
                result.nextShotTime = AlignShotTime(now + config_.nextShotDelay, frame);
                break;
            }
        } else {
            settledSince = -1.0;
        }
        if (now > lastShotTime + config_.shotTimeLimit) {
            result.outcome = Outcome::Timeout;
            break;
        }
    }
    GameActions::OnLevelDecided.Remove(decidedListener);
    result.shotsFired = fired;
    result.enemiesAlive = EnemyController::ENEMIES_ALIVE;
    result.targets = LiveTargets(rt);
    result.armour = ArmourLeft(rt);
    result.steps = play.steps;
    result.box2dSeconds = static_cast<double>(PhysicsWorld::Of(rt).box2dStepNanoseconds()) * 1e-9;
    for (Ragdoll2D* r : rt.FindObjectsOfType<Ragdoll2D>(true)) result.ragdolls += r->RagdollEnabled();
}

}  // namespace vk::solve
