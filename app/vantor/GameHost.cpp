#include "app/vantor/GameHost.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneLoading.h"

namespace vk {
namespace {

constexpr const char* kFirstScene = "Loading";

void ConfigureDevice(const Options& o) {
    if (!o.language.empty()) Device::OverrideSystemLanguage(o.language);
    if (!o.region.empty()) Device::OverrideRegionCode(o.region);
    if (!o.dataDir.empty()) DataFolder::SetPath(o.dataDir);
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR});
    Screen::SetSize(o.windowWidth, o.windowHeight);
    if (o.safeArea) {
        const auto& s = *o.safeArea;
        Screen::SetSafeAreaInsets(s[0], s[1], s[2], s[3]);
    }
    Application::SetHeadless(o.headless);
}

bool ShouldStop(const Options& o, const Runtime& runtime) {
    if (Application::quitRequested()) return true;
    if (o.frames && runtime.time().frameCount >= *o.frames) return true;
    if (o.seconds && runtime.time().time >= *o.seconds - 1e-9) return true;
    return false;
}

}  // namespace

int RunGame(const Options& o) {
    if (!o.logFile.empty() && !Log::SetFile(o.logFile)) {
        std::cerr << "vantor: cannot write the log file " << o.logFile << '\n';
        return 2;
    }
    ConfigureDevice(o);

    std::optional<InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = InputScript::Load(o.script, error);
        if (!script) {
            std::cerr << "vantor: " << error << '\n';
            return 2;
        }
    }

    Runtime runtime;
    if (o.seed) runtime.random().Seed(*o.seed);
    SceneLoading::Install(runtime);

    runtime.LoadScene(o.scene.empty() ? kFirstScene : o.scene);
    runtime.FlushSceneLoad();

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!ShouldStop(o, runtime)) {
        float dt = runtime.time().fixedDeltaTime;
        if (!o.headless) {
            // Frame pacing to the target rate; the measured time drives the frame.
            int fps = Application::targetFrameRate();
            if (fps > 0) {
                auto target = last + std::chrono::microseconds(1000000 / fps);
                std::this_thread::sleep_until(target);
            }
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (script) script->Feed(runtime.time().realtime + dt, runtime.input());
        runtime.Tick(dt);
    }
    return Application::exitCode();
}

}  // namespace vk
