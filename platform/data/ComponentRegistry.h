#pragma once
// Component types by registered name, so templates, scenes and clones can create them.
// A component's .cpp registers it once at file scope:
//
//   VK_REGISTER_COMPONENT(Door);
//
// The name is the one VK_COMPONENT(Type) gives (Type::kTypeName). Registration runs during static
// initialisation; the engine and game are linked as object libraries, so every registrar is kept.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vk {

class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    // Keeps the first factory for a name; a second registration is remembered and reported by
    // Duplicates() (logging is not safe during static initialisation).
    static void Register(const std::string& typeName, Factory factory);
    // A new, unattached component, or null for an unknown name.
    static std::shared_ptr<Component> Create(const std::string& typeName);
    // The factory of a name, or null; it lives as long as the program.
    static const Factory* Find(const std::string& typeName);
    static bool Has(const std::string& typeName);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    static std::vector<std::string> Duplicates();
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() {
        ComponentRegistry::Register(T::kTypeName, [] { return std::make_shared<T>(); });
    }
};

}  // namespace vk

#define VK_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define VK_REGISTER_COMPONENT_CONCAT(a, b) VK_REGISTER_COMPONENT_CONCAT2(a, b)
#define VK_REGISTER_COMPONENT(Type)                                                            \
    [[maybe_unused]] static const ::vk::ComponentRegistrar<Type> VK_REGISTER_COMPONENT_CONCAT( \
        vkComponentRegistrar_, __LINE__) {}
