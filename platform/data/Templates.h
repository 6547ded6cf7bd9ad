#pragma once
// Templates ("prefabs") and their instantiation. A template is a JSON file holding one object tree
// (format: platform/data/README.md); a scene file holds a list of them under "objects".
//
// Instantiation builds the whole tree inside one awake batch: every component's fields and every
// reference are in place before the first Awake runs. Problems in the file are logged with the
// file, the object path and the field; the rest of the tree still loads.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/data/JsonValues.h"

namespace vk {

class GameObject;
class Runtime;
class Transform;

struct Template {
    std::string path;      // resource path; names the file in messages
    OrderedJson json;      // the root object, or for a scene the whole file
    bool isScene = false;  // the top level is {"objects": [...]}
};

namespace Templates {

// The parsed file at a resource path, cached (safe to call from several threads). Null, logged,
// when the file is missing or is not a JSON object.
std::shared_ptr<const Template> Load(const std::string& path);
// Parses text as the file at `path` without touching the cache.
std::shared_ptr<const Template> Parse(const std::string& text, const std::string& path);
// Forgets every cached file (tools that edit files, tests that change the resource roots), and
// every other asset the process keeps (AssetCache::Clear).
void ClearCache();

// On the calling thread, templates instantiated by path are copied from prototypes (built once per
// process from the template and kept as plain data) instead of being read from their JSON each
// time; a copy is the same tree the template builds. For programs that build the same templates
// over and over (the level solver). A template whose components cannot be copied from data is
// built as usual.
void UsePrototypes(bool on);
// With prototypes in use on this thread, builds the scene file at `path` in `runtime` from its
// prototype (inside the caller's awake batch) and returns true; false when prototypes are off or
// the scene cannot be copied from data, and the caller builds it from the file.
bool BuildSceneCopy(Runtime& runtime, const std::string& path, const Template& scene);

// Builds a copy of the template under `parent` (null: at the root). Without a position the root
// keeps the template's own local position and rotation; with one, it is placed there in world space.
// Returns the root, or null when the root could not be built. Uses parent's runtime, else the
// current one.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& path, Vector2 position, float rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Vector2 position, float rotation, Transform* parent = nullptr);

// Copies a live object and its children: the tree is written out in the template form and read
// back, so the copy gets fresh components (Awake runs at once when the copy is active). References
// inside the copied tree point to the copy's objects; references outside it stay as they were.
// Code-added event listeners are not copied. The name is kept. Without a parent and position, the
// copy is a root at the original's world position and rotation; with only a parent, it keeps the
// original's local position under that parent.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector2 position, float rotation, Transform* parent = nullptr);

}  // namespace Templates
}  // namespace vk
