/*
 * Turns JSON text into shared, read-only templates and builds live object trees from them. Calls
 * by path go through Load and, on a thread that uses prototypes, through a prototype kept per
 * path; calls with a Template go straight to the JSON builder; calls with a live object write it
 * out as JSON and build that. Each build opens an awake batch before creating objects and places
 * the root while the batch is still open. The two maps are shared by all threads, each under its
 * own mutex, while the prototype switch belongs to one thread.
 */
#include "platform/data/Templates.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/data/ObjectTreeWriter.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/data/TemplatePrototype.h"

namespace vk::Templates {
namespace {
// Shared by every runtime in the process (the level solver runs several on threads).
std::mutex gCacheMutex;
// Holds successful parses only, so a path that failed is read again by the next Load.
std::unordered_map<std::string, std::shared_ptr<const Template>> gCache;

// Prototypes by template path; null for a template that cannot be copied from data.
std::mutex gPrototypeMutex;
// The path alone is the key: a different Template passed under a known path still gets the stored
// prototype.
std::unordered_map<std::string, std::shared_ptr<const TemplatePrototype>> gPrototypes;
// Starts false on every new thread, so each worker has to call UsePrototypes itself.
thread_local bool gUsePrototypes = false;

// The first lock is released before the second is taken, so the two mutexes are not held together
// here.
void ClearTemplates() {
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        gCache.clear();
    }
    std::lock_guard<std::mutex> lock(gPrototypeMutex);
    gPrototypes.clear();
}

// A stored null counts as a hit, so a template that cannot be copied is tried once and not again
// at each call.
std::shared_ptr<const TemplatePrototype> PrototypeOf(const std::string& path, const Template& tpl) {
    {
        std::lock_guard<std::mutex> lock(gPrototypeMutex);
        if (auto it = gPrototypes.find(path); it != gPrototypes.end()) return it->second;
    }
    // Made outside the lock: building reads nested templates. Two threads may both make one;
    // they are the same, and the first stays.
    auto made = TemplatePrototype::Make(tpl);
    std::lock_guard<std::mutex> lock(gPrototypeMutex);
    // emplace leaves an existing entry alone, so a thread that comes second drops its own
    // prototype and returns the first one.
    return gPrototypes.emplace(path, std::move(made)).first->second;
}
// Clearing the process's asset cache forgets templates too.
[[maybe_unused]] const bool gClearHooked = (AssetCache::OnClear(ClearTemplates), true);

Runtime& RuntimeFor(Transform* parent) {
    return parent ? parent->gameObject().runtime() : Runtime::Current();
}

// A null position means the root stays where the template puts it; rotation is then ignored.
GameObject* Build(const Template& tpl, Transform* parent, const Vector2* position, float rotation) {
    if (tpl.isScene) {
        Log::Error(tpl.path + ": is a scene, not a template");
        return nullptr;
    }
    Runtime& runtime = RuntimeFor(parent);
    // Locals are destroyed in reverse order, so the batch, declared first, outlives the builder
    // and ends only after placement and ResolveReferences.
    Runtime::AwakeBatch batch(runtime);
    ContentLoad content;  // ends before the batch wakes the tree
    TemplateBuilder builder(runtime);
    GameObject* root = builder.BuildTemplate(tpl, parent);
    if (root && position) root->transform().SetPositionAndRotation(*position, rotation);
    builder.ResolveReferences();
    return root;
}

GameObject* BuildFromPath(const std::string& path, Transform* parent, const Vector2* position,
                          float rotation) {
    auto tpl = Load(path);
    if (!tpl) {
        ContentLoad content;
        Log::Error("Template '" + path + "' could not be instantiated");
        return nullptr;
    }
    // Scenes skip the prototype so that Build can reject them with its error message.
    if (gUsePrototypes && !tpl->isScene)
        if (auto prototype = PrototypeOf(path, *tpl)) {
            Runtime& runtime = RuntimeFor(parent);
            Runtime::AwakeBatch batch(runtime);
            GameObject* root = prototype->Instantiate(runtime, parent);
            if (root && position) root->transform().SetPositionAndRotation(*position, rotation);
            return root;
        }
    return Build(*tpl, parent, position, rotation);
}

GameObject* Clone(GameObject* original, Transform* parent, const Vector2* position, float rotation) {
    if (!original || original->isDestroyed()) {
        Log::Error("Cannot copy an object that does not exist");
        return nullptr;
    }
    std::vector<GameObject*> outside;
    OrderedJson tree = WriteObjectTree(*original, outside);
    std::unordered_map<std::string, GameObject*> outsideIds;
    // The first outside object becomes "#out0", the third "#out2". The builder gets this map with
    // the tree, so references that leave the copied tree can find their live targets.
    for (size_t i = 0; i < outside.size(); ++i) outsideIds["#out" + std::to_string(i)] = outside[i];

    // The copy is built in the original's runtime, even when a parent is given.
    Runtime& runtime = original->runtime();
    Runtime::AwakeBatch batch(runtime);
    TemplateBuilder builder(runtime);
    GameObject* copy = builder.BuildTree(tree, "copy of '" + original->name + "'", parent, outsideIds);
    if (copy) {
        if (position)
            copy->transform().SetPositionAndRotation(*position, rotation);
        else if (!parent)
            copy->transform().SetPositionAndRotation(original->transform().position(),
                                                     original->transform().rotation());
    }
    builder.ResolveReferences();
    return copy;
}
}  // namespace

std::shared_ptr<const Template> Parse(const std::string& text, const std::string& path) {
    ContentLoad content;
    OrderedJson json;
    // Exceptions are left on in the parse call, so a syntax error reaches the catch below and
    // becomes a null result.
    try {
        // Hand-written level files may carry // and /* */ comments.
        json = OrderedJson::parse(text, nullptr, true, true);
    } catch (const std::exception& e) {
        Log::Error(path + ": not valid JSON: " + e.what());
        return nullptr;
    }
    if (!json.is_object()) {
        Log::Error(path + ": the top level is not an object");
        return nullptr;
    }
    auto tpl = std::make_shared<Template>();
    tpl->path = path;
    // The key alone decides: {"objects": 5} counts as a scene and is then refused by the list
    // check, while an object without that key is a single template.
    tpl->isScene = json.contains("objects");
    if (tpl->isScene && !json["objects"].is_array()) {
        Log::Error(path + ": \"objects\" is not a list");
        return nullptr;
    }
    tpl->json = std::move(json);
    return tpl;
}

std::shared_ptr<const Template> Load(const std::string& path) {
    // Held through reading and parsing, so threads asking for the same new file parse it once. The
    // mutex is not recursive: nothing called from here may call Load.
    std::lock_guard<std::mutex> lock(gCacheMutex);
    if (auto it = gCache.find(path); it != gCache.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    auto tpl = Parse(*text, path);
    if (tpl) gCache.emplace(path, tpl);
    return tpl;
}

void ClearCache() {
    // Reaches both maps through the ClearTemplates hook registered above.
    AssetCache::Clear();
}

void UsePrototypes(bool on) {
    gUsePrototypes = on;
}

bool BuildSceneCopy(Runtime& runtime, const std::string& path, const Template& scene) {
    // Every test comes before Instantiate, so false means nothing was built in the runtime.
    if (!gUsePrototypes || !scene.isScene) return false;
    auto prototype = PrototypeOf(path, scene);
    if (!prototype) return false;
    prototype->Instantiate(runtime, nullptr);
    return true;
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    return BuildFromPath(path, parent, nullptr, 0);
}
GameObject* Instantiate(const std::string& path, Vector2 position, float rotation, Transform* parent) {
    return BuildFromPath(path, parent, &position, rotation);
}
GameObject* Instantiate(const Template& tpl, Transform* parent) {
    return Build(tpl, parent, nullptr, 0);
}
GameObject* Instantiate(const Template& tpl, Vector2 position, float rotation, Transform* parent) {
    return Build(tpl, parent, &position, rotation);
}
GameObject* Instantiate(GameObject* original, Transform* parent) {
    return Clone(original, parent, nullptr, 0);
}
GameObject* Instantiate(GameObject* original, Vector2 position, float rotation, Transform* parent) {
    return Clone(original, parent, &position, rotation);
}

}  // namespace vk::Templates
