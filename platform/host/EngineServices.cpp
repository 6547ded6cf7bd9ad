#include "platform/host/EngineServices.h"

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneLoading.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UISystem.h"

namespace vk {

namespace {

class UndrawnRenderer : public Renderer {
public:
    using Renderer::Renderer;
    void Present() override {}
};

// The UI is still laid out and routes the pointer at the start of each frame (a press on a HUD
// button never reaches the level); only the second layout for drawing is left out.
class UndrawnUISystem : public UISystem {
public:
    using UISystem::UISystem;
    void Present() override {}
};

}  // namespace

Renderer& InstallEngineServices(Runtime& runtime, EngineServicesOptions options) {
    SceneLoading::Install(runtime);
    PhysicsWorld::Of(runtime);
    runtime.GetOrAdd<Tweener>();
    runtime.Add(std::make_unique<AudioSystem>(options.audio));
    std::unique_ptr<RenderBackend> backend = std::move(options.renderBackend);
    if (!backend) backend = std::make_unique<NullRenderBackend>(Screen::width(), Screen::height());
    if (!options.present) {
        Renderer& renderer = runtime.Add(std::unique_ptr<Renderer>(new UndrawnRenderer(std::move(backend))));
        runtime.Add(std::unique_ptr<UISystem>(new UndrawnUISystem(runtime)));
        return renderer;
    }
    Renderer& renderer = runtime.Add(std::make_unique<Renderer>(std::move(backend)));
    UISystem::Of(runtime);
    return renderer;
}

}  // namespace vk
