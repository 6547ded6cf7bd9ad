#pragma once
// Names one component on an object in template files: "Type" is the first component of that type,
// "Type[n]" the n-th (from 0), for objects that carry two colliders of one type.
#include <string>

namespace vk {

class Component;
class GameObject;

// Null when the object has no such component or the selector is malformed.
Component* FindComponentBySelector(const GameObject& object, const std::string& selector);
// The selector that finds `component` on its object again.
std::string ComponentSelectorOf(const Component& component);
// True when `selector` has the form "Type" or "Type[n]"; `type` receives the type name.
bool ParseComponentSelector(const std::string& selector, std::string& type, int& index);

}  // namespace vk
