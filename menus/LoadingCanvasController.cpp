/*
 * Covers a scene change with a persistent screen and delays the load while it shows. LoadScene
 * finds or instantiates the screen; Begin raises loading_, shows the canvas and starts the routine
 * that waits and then asks the runtime for the scene. The listener registered in Awake lowers
 * loading_ and hides the canvas, so further requests are refused from Begin until the active scene
 * has changed. The gunner's frames run independently of this.
 */
#include "menus/LoadingCanvasController.h"

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace vk {

VK_REGISTER_COMPONENT(LoadingCanvasController);
VK_REGISTER_COMPONENT(LoadingGunnerFrames);

void LoadingGunnerFrames::Reflect(Reflector& r) {
    r.Field("frames", frames);
    r.Field("frameTime", frameTime);
    r.Field("image", image);
}

void LoadingGunnerFrames::Awake() {
    if (!image) image = Ref<Image>::From(gameObject().GetComponent<Image>());
    Show();
}

void LoadingGunnerFrames::Update() {
    // With no frames the modulo below would divide by zero, and with a frameTime of zero or less
    // the loop would never end.
    if (frames.empty() || frameTime <= 0.0f) return;
    elapsed_ += Time::unscaledDeltaTime();
    // A long tick advances several frames and keeps the remainder: 0.4 s at 0.15 s per frame moves
    // on two frames and leaves 0.1 s.
    while (elapsed_ >= frameTime) {
        elapsed_ -= frameTime;
        frame_ = (frame_ + 1) % frames.size();
        Show();
    }
}

void LoadingGunnerFrames::Show() {
    if (image && frame_ < frames.size()) image->sprite = frames[frame_];
}

void LoadingCanvasController::Reflect(Reflector& r) {
    r.Field("canvas", canvas);
    r.Field("gunnerAnimations", gunnerAnimations);
    r.Field("animationOriginPoint", animationOriginPoint);
}

void LoadingCanvasController::Awake() {
    gameObject().MarkPersistent();
    if (!canvas) canvas = Ref<Canvas>::From(gameObject().GetComponentInChildren<Canvas>(true));
    Runtime& runtime = gameObject().runtime();
    // A screen that comes with a scene (the first one) shows from that scene's first frame until
    // the scene asks for the next one; only the changes after that hide it.
    bornIn_ = runtime.activeSceneName();
    sceneListener_ =
        runtime.AddActiveSceneChangedListener([this](const std::string&, const std::string& now) {
            // The exemption works once, because bornIn_ is cleared on the first change whatever
            // its outcome. A screen made by LoadScene already has loading_ set when its change
            // comes, so it hides even if the same scene is loaded again.
            const bool arrival = !loading_ && now == bornIn_;
            bornIn_.clear();
            if (arrival) return;
            loading_ = false;
            SetShown(false);
        });
    if (!gunnerAnimations.empty()) {
        const int pick = runtime.random().Range(0, static_cast<int>(gunnerAnimations.size()));
        Transform* origin = animationOriginPoint ? &animationOriginPoint->transform() : &transform();
        if (!Templates::Instantiate(gunnerAnimations[static_cast<size_t>(pick)], origin))
            Log::Warning("Loading screen: no gunner animation " +
                         gunnerAnimations[static_cast<size_t>(pick)]);
    }
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance())
            audio->Play("snd_splashscreen", nullptr, true);
}

void LoadingCanvasController::OnDestroy() {
    if (sceneListener_) gameObject().runtime().RemoveActiveSceneChangedListener(sceneListener_);
    sceneListener_ = 0;
}

bool LoadingCanvasController::IsShown() const {
    return canvas && canvas->enabled();
}

void LoadingCanvasController::SetShown(bool shown) {
    if (canvas) canvas->SetEnabled(shown);
}

void LoadingCanvasController::LoadScene(const std::string& sceneName) {
    Runtime& runtime = Runtime::Current();
    auto* screen = runtime.FindObjectOfType<LoadingCanvasController>(true);
    if (!screen) {
        if (GameObject* obj = Templates::Instantiate(kTemplatePath))
            screen = obj->GetComponentInChildren<LoadingCanvasController>(true);
    }
    // Without a usable screen the scene still changes, at once and with no minimum wait.
    if (!screen) {
        runtime.LoadScene(sceneName);
        Log::Info(sceneName);
        OnSceneChange.Invoke(sceneName);
        return;
    }
    if (screen->loading_) {
        Log::Warning("LoadScene(\"" + sceneName + "\") ignored: \"" + screen->sceneName +
                     "\" is already loading");
        return;
    }
    screen->Begin(sceneName);
}

void LoadingCanvasController::Begin(const std::string& name) {
    // Raised before the wait starts, so a second request during it is turned away and cannot
    // overwrite sceneName, which the routine reads only after resuming.
    loading_ = true;
    SetShown(true);
    sceneName = name;
    StartRoutine(LoadAfterWait());
}

Routine LoadingCanvasController::LoadAfterWait() {
    co_await Wait::Seconds(minAnimationTime);
    gameObject().runtime().LoadScene(sceneName);
    Log::Info(sceneName);
    OnSceneChange.Invoke(sceneName);
}

}  // namespace vk
