#pragma once
// Names one component on an object in template files: "Type" is the first component of that type,
// "Type[n]" the n-th (from 0), for objects that carry two colliders of one type.
#include <string>

namespace vk {

class Component;
class GameObject;

// Null when the object has no such component or the spec is malformed.
Component* FindComponentBySpec(const GameObject& object, const std::string& spec);
// The spec that finds `component` on its object again.
std::string ComponentSpecOf(const Component& component);
// True when `spec` has the form "Type" or "Type[n]"; `type` receives the type name.
bool ParseComponentSpec(const std::string& spec, std::string& type, int& index);

}  // namespace vk
