/*
 * Builds scenes from files: Install registers Build as the runtime's scene loader, and Build uses
 * Templates::BuildSceneCopy when that succeeds, else a TemplateBuilder.
 */
#include "platform/data/SceneLoading.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/TemplateBuilder.h"

namespace vk::SceneLoading {

void Install(Runtime& runtime) {
    runtime.SetSceneLoader([](Runtime& r, const std::string& name) { return Build(r, name); });
}

bool Build(Runtime& runtime, const std::string& sceneName) {
    std::string path = "Scenes/" + sceneName;
    Runtime::AwakeBatch batch(runtime);
    ContentLoad content;  // ends before the batch wakes the scene
    auto scene = Templates::Load(path);
    if (!scene) return false;
    if (!scene->isScene) {
        Log::Error(path + ": not a scene file (it has no \"objects\" list)");
        return false;
    }
    if (Templates::BuildSceneCopy(runtime, path, *scene)) return true;
    TemplateBuilder builder(runtime);
    builder.BuildScene(*scene);
    // Must follow BuildScene, so that references to objects later in the file resolve; `scene`
    // still holds the JSON they are read from.
    builder.ResolveReferences();
    return true;
}

}  // namespace vk::SceneLoading
