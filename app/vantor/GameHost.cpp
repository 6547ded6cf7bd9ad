#include "app/vantor/GameHost.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "ads/LocalAdSettings.h"
#include "app/vantor/PlatformDemo.h"
#include "app/vantor/ScriptedInput.h"
#include "app/vantor/StartUpReport.h"
#include "core/SceneNames.h"
#include "levels/GameModeDataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Camera.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoading.h"
#include "platform/host/EngineServices.h"
#include "platform/host/SystemBrowser.h"
#include "platform/render/FramePacer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Window.h"
#include "platform/services/cloud/SavedGameService.h"
#include "platform/ui/UISystem.h"
#include "profile/LocalClock.h"
#include "session/GameController.h"
#include "session/HeadlessLevelRun.h"
#include "session/SessionCounters.h"
#include "session/UnloadableContent.h"
#include "store/LocalStore.h"

namespace vk {

// The demo scene's driver is part of the game executable only.
VK_REGISTER_COMPONENT(PlatformDemo);

namespace {

// The run's clock starts at the given local time and runs on in real time from there.
void StartClockAt(const std::string& localTime) {
    const auto start = LocalClock::ToSystem(*LocalClock::ParseIso(localTime));
    const auto started = std::chrono::steady_clock::now();
    Device::OverrideNow([start, started] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::steady_clock::now() - started);
    });
}

void ConfigureDevice(const Options& o) {
    if (!o.language.empty()) Device::OverrideSystemLanguage(o.language);
    if (!o.region.empty()) Device::OverrideRegionCode(o.region);
    if (!o.dataDir.empty()) DataFolder::SetPath(o.dataDir);
    if (!o.ads.empty()) LocalAdSettings::SetRunMode(o.ads);
    LocalAdSettings::SetAutoClose(o.adsAutoClose);
    if (!o.store.empty()) LocalStore::SetRunMode(o.store);
    if (!o.now.empty()) StartClockAt(o.now);
    if (o.openLinks) Device::SetUrlOpener(OpenWithSystemBrowser);
    if (o.assetsOverlay.empty())
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR});
    else
        Resources::SetRoots({o.assetsOverlay, VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR});
    Screen::SetSize(o.windowWidth, o.windowHeight);
    if (o.safeArea) {
        const auto& s = *o.safeArea;
        Screen::SetSafeAreaInsets(s[0], s[1], s[2], s[3]);
    }
    Application::SetHeadless(o.headless);
    // Frames are paced by the host to the target rate; waiting for the display on top of that
    // would halve the rate whenever a frame misses a refresh.
    Application::SetVSyncCount(0);
}

// The scenes under the resource roots, for the message about an unknown one.
std::string SceneNames() {
    std::set<std::string> names;
    for (const std::string& root : Resources::Roots()) {
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(root) / "Scenes", ec))
            if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    }
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list;
}

// A scripted tap that found nothing to press ends the run with this status.
constexpr int kMissedTapExitCode = 4;

// A press the level does not take is dropped by the game; say so, or a hand-written script
// that presses too early just misses.
void ReportEarlyPress(const std::string& script, const InputScriptEvent& e) {
    std::ostringstream at;
    at << e.time;
    Log::Warning(script + ":" + std::to_string(e.line) + ": the press at " + at.str() +
                 " s came while the level was not taking input (it opens once the level information panel "
                 "has gone); it was dropped");
}

bool ShouldStop(const Options& o, const Runtime& runtime) {
    if (Application::quitRequested()) return true;
    if (o.frames && runtime.time().frameCount >= *o.frames) return true;
    if (o.seconds && runtime.time().time >= *o.seconds - 1e-9) return true;
    return false;
}

// Headless runs draw nothing, unless a screenshot is wanted: then frames are drawn in software
// into an off-screen target of the window's size, still at the fixed step, so the picture is the
// same one a windowed run would show at that moment.
std::unique_ptr<RenderBackend> MakeRenderBackend(const Options& o, std::string& error) {
    if (o.headless && o.screenshot.empty())
        return std::make_unique<NullRenderBackend>(o.windowWidth, o.windowHeight);
    if (o.headless) return SdlRenderBackend::CreateOffscreen(o.windowWidth, o.windowHeight, error);
    WindowOptions w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.fullscreen = o.fullscreen;
    return SdlRenderBackend::CreateWindowed(w, error);
}

bool TakeScreenshot(Renderer& renderer, const std::string& path) {
    if (renderer.SaveScreenshot(path)) return true;
    std::cerr << "vantor: the screenshot could not be written to " << path << '\n';
    return false;
}

}  // namespace

int RunGame(const Options& o) {
    if (!o.logFile.empty() && !Log::SetFile(o.logFile)) {
        std::cerr << "vantor: cannot write the log file " << o.logFile << '\n';
        return 2;
    }
    ConfigureDevice(o);
    if (!o.scene.empty() && !Resources::Exists("Scenes/" + o.scene)) {
        std::cerr << "vantor: --scene: there is no scene '" << o.scene << "' (scenes: " << SceneNames()
                  << ")\n";
        return 2;
    }
    // One copy of the game per data folder: two would write over each other's saves. On a folder
    // that takes no writes the game still plays; each save then fails with its reason and notice.
    std::string lockError, unlocked;
    if (!DataFolder::Lock(lockError, &unlocked)) {
        std::cerr << "vantor: " << lockError << '\n';
        return 1;
    }
    if (unlocked.empty())
        DataFolder::Recover();
    else
        Log::Error("[SAVE GAME] The data folder " + DataFolder::Path() + " takes no writes (" + unlocked +
                   "): the game goes on, but nothing it saves can be kept");
    if (o.cloudSignedIn) SavedGameService::SetSignedIn(true);
    // Saves are written off the frame loop, and everything queued reaches the disk before exit.
    SaveWriter::Start();
    struct StopWriter {
        ~StopWriter() { SaveWriter::Stop(); }
    } stopWriter;

    ScriptedInput script;
    if (!o.script.empty() || !o.scriptDir.empty()) {
        const std::string path =
            o.script.empty()
                ? ScriptedInput::LevelScriptPath(o.scriptDir, *HeadlessLevelRun::ParseMode(o.mode), *o.level)
                : o.script;
        std::string error;
        if (!script.Load(path, error)) {
            std::cerr << "vantor: " << error << '\n';
            return 2;
        }
    }

    std::string error;
    std::unique_ptr<RenderBackend> backend = MakeRenderBackend(o, error);
    if (!backend) {
        std::cerr << "vantor: " << error << '\n';
        if (!o.headless)
            std::cerr << "vantor: no display to open a window on. Run under a virtual display "
                         "(xvfb-run -a vantor ...) or without one (vantor --headless ...).\n";
        return 1;
    }

    Runtime runtime;
    if (o.seed) runtime.random().Fix(*o.seed);
    Renderer& renderer = InstallEngineServices(
        runtime, {o.headless ? AudioSystem::Backend::Null : AudioSystem::Backend::Auto, std::move(backend)});
    // Every scene change checks the level counters between the old scene's end and the new start.
    // A scene that cannot be built is left for the menu, or ends the run.
    runtime.SetSceneLoader([](Runtime& r, const std::string& name) {
        SessionCounters::CheckAtSceneChange(name);
        if (SceneLoading::Build(r, name)) return true;
        UnloadableContent::SceneFailed(r, name);
        return false;
    });
    renderer.overlay().SetFrameTimeVisible(o.frameTime);
    Window* window = renderer.window();
    if (window) window->SyncScreen();
    // Opens the fonts now, so a missing one is reported (by file and package) before the first scene.
    renderer.text().fonts();

    std::string firstScene = o.scene.empty() ? scenes::kLoading : o.scene;
    HeadlessLevelRun* levelRun = nullptr;
    if (o.level || o.bonus) {  // a level straight from the command line, reported when it ends
        auto room = o.bonus ? HeadlessLevelRun::BeginBonus(runtime, o.mode, *o.bonus, o.exitOnEnd)
                            : HeadlessLevelRun::Begin(runtime, o.mode, *o.level, o.exitOnEnd);
        if (!room) return 2;
        firstScene = *room;
        GameController::showTutorials = o.tutorials;
        levelRun = runtime.FindObjectOfType<HeadlessLevelRun>();
        // Without a script only a person at the window can still shoot.
        if (levelRun && (script.active() || o.headless))
            levelRun->inputPending = [&script] { return script.pending(); };
        if (levelRun && o.throughLevel) {
            // Refused before the first level is played, not once the run gets there.
            const GameModeData* catalogue = GameModeDataManager::instance()->GetGameModeData(levelRun->mode);
            if (!catalogue || !catalogue->GetLevel(*o.throughLevel)) {
                std::cerr << "vantor: --through-level: there is no " << GameModeName(levelRun->mode)
                          << " level " << *o.throughLevel << '\n';
                return 2;
            }
        }
        if (levelRun && o.level) levelRun->lastLevel = o.throughLevel.value_or(*o.level);
        if (levelRun && !o.scriptDir.empty())
            levelRun->onNextLevel = [&](int level) {
                std::string error;
                if (!script.Load(ScriptedInput::LevelScriptPath(o.scriptDir, levelRun->mode, level), error,
                                 true)) {
                    std::cerr << "vantor: " << error << '\n';
                    Application::Quit(2);
                }
            };
    } else if (o.exitOnEnd && script.active()) {  // the script picks the level in the menus
        levelRun = HeadlessLevelRun::Watch(runtime, o.exitOnEnd);
        levelRun->inputPending = [&script] { return script.pending(); };
    }
    // A level's own script counts from the moment its game room opens.
    if (!o.scriptDir.empty())
        runtime.AddActiveSceneChangedListener([&](const std::string&, const std::string& now) {
            if (now == scenes::kGameRoom) script.StartClock(runtime.time().realtime);
        });
    if (script.active()) {
        UISystem& ui = UISystem::Of(runtime);
        script.SetTapLocator([&ui](const std::string& name) { return ui.FindVisibleElementCentre(name); });
    }
    runtime.LoadScene(firstScene);
    runtime.FlushSceneLoad();

    const bool wantShot = !o.screenshot.empty();
    bool shotTaken = false, shotFailed = false;
    FramePacer pacer;
    unsigned screenVersion = Screen::sizeVersion();
    StartUpReport startUp;
    while (!ShouldStop(o, runtime)) {
        float dt = runtime.time().fixedDeltaTime;
        if (window) {
            dt = pacer.WaitForNextFrame();
            window->PumpEvents(runtime.input());
            if (window->quitRequested()) Application::Quit(0);
        }
        if (script.active())
            script.Feed(runtime.time().realtime + dt, runtime.input(), [&](const InputScriptEvent& e) {
                if (levelRun && e.kind == InputScriptEvent::Kind::Down && !levelRun->acceptsInput())
                    ReportEarlyPress(script.path(), e);
            });
        if (window) {
            // F11 from the keyboard or a script.
            if (runtime.input().keyDown("F11")) window->ToggleFullscreen();
            if (Screen::sizeVersion() != screenVersion) {
                screenVersion = Screen::sizeVersion();
                Camera::RefitAll(runtime);
            }
        }
        if (const InputScriptEvent* missed = script.missedTap()) {
            std::cerr << "vantor: " << script.path() << ":" << missed->line << ": nothing named '"
                      << missed->key << "' to tap (no active, visible UI element of that name)\n";
            return kMissedTapExitCode;
        }
        runtime.Tick(dt);
        if (o.reportStartUp && startUp.AfterFrame(runtime)) break;
        if (wantShot && !shotTaken && o.screenshotAt && runtime.time().realtime >= *o.screenshotAt - 1e-9) {
            shotTaken = true;
            shotFailed = !TakeScreenshot(renderer, o.screenshot);
            // A run that only exists to take the picture ends with it.
            if (!o.seconds && !o.frames) break;
        }
    }
    if (wantShot && !shotTaken) shotFailed = !TakeScreenshot(renderer, o.screenshot);
    int status = Application::exitCode();
    // Stopped by --seconds or --frames rather than by the game.
    if (levelRun && !Application::quitRequested() && ShouldStop(o, runtime))
        status = levelRun->StoppedEarly();
    return status == 0 && shotFailed ? 1 : status;
}

}  // namespace vk
