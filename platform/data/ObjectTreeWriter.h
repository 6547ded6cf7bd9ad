#pragma once
// Writes a live object and its children in the template file form (the inverse of TemplateBuilder),
// which is how cloning copies an object.
#include <vector>

#include "platform/data/JsonValues.h"

namespace vk {

class GameObject;

// Objects inside the tree get ids "#0", "#1", ... in depth-first order; objects outside it that
// references name get "#out0", "#out1", ..., listed in that order in `outside`. Components whose type
// is not registered are left out (with a warning), as are objects and components being destroyed.
OrderedJson WriteObjectTree(GameObject& root, std::vector<GameObject*>& outside);

}  // namespace vk
