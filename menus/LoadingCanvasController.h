#pragma once
// The loading screen every scene change goes through. It is made once (from "Prefabs/UI/LoadingCanvas"
// unless a scene already has one), survives scene changes, and shows for at least a second before
// the next scene replaces the current one. It hides itself when the new scene becomes active.
#include <string>
#include <vector>

#include "core/Subject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Canvas;
class Image;

// Flips the gunner's frames on a loading-screen image, in real time so a paused game still animates.
class LoadingGunnerFrames : public Component {
    VK_COMPONENT(LoadingGunnerFrames)
public:
    std::vector<std::string> frames;  // sprite names, shown in order and repeated
    float frameTime = 0.15f;          // real seconds per frame
    Ref<Image> image;                 // the image on this object when not set

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;
    size_t CurrentFrame() const { return frame_; }

private:
    void Show();
    size_t frame_ = 0;
    float elapsed_ = 0.0f;
};

class LoadingCanvasController : public Component {
    VK_COMPONENT(LoadingCanvasController)
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/LoadingCanvas";
    static constexpr float minAnimationTime = 1.0f;  // game seconds

    // The name of the scene being loaded, raised when the load is requested.
    static inline thread_local Multicast<std::string> OnSceneChange;

    std::string sceneName;
    Ref<Canvas> canvas;
    std::vector<std::string> gunnerAnimations;  // templates, one chosen at random
    Ref<GameObject> animationOriginPoint;

    // The only way scenes change. A request while another one waits is ignored (logged), so a
    // double press cannot load twice.
    static void LoadScene(const std::string& sceneName);

    bool IsLoading() const { return loading_; }
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void Begin(const std::string& name);
    void SetShown(bool shown);
    Routine LoadAfterWait();

    bool loading_ = false;
    int sceneListener_ = 0;
    std::string bornIn_;  // the scene being built when the screen was made
};

}  // namespace vk
