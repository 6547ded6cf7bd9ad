// Templates and scenes: built into a live runtime with the engine's components, then run for a few
// frames of physics, so values that survive the reader (huge sizes, far positions) meet the engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/data/Templates.h"
#include "platform/host/EngineServices.h"
#include "platform/render/RenderBackend.h"

namespace {
vk::Runtime& TheRuntime() {
    static vk::Runtime* runtime = [] {
        auto* r = new vk::Runtime();
        vk::EngineServicesOptions options;
        options.present = false;  // nothing reads a frame here
        vk::InstallEngineServices(*r, std::move(options));
        return r;
    }();
    return *runtime;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    vk::Runtime& runtime = TheRuntime();
    auto tpl = vk::Templates::Parse(std::string(reinterpret_cast<const char*>(data), size), "Fuzz/Input");
    if (!tpl) return 0;
    if (tpl->isScene) {
        vk::Runtime::AwakeBatch batch(runtime);
        vk::TemplateBuilder builder(runtime);
        builder.BuildScene(*tpl);
        builder.ResolveReferences();
    } else {
        vk::Templates::Instantiate(*tpl);
    }
    for (int frame = 0; frame < 3; ++frame) runtime.Tick(0.02f);
    std::vector<vk::GameObject*> roots;
    for (const auto& obj : runtime.Objects())
        if (obj && !obj->transform().parent()) roots.push_back(obj.get());
    for (vk::GameObject* root : roots) runtime.DestroyImmediate(root);
    runtime.Tick(0.02f);
    return 0;
}
