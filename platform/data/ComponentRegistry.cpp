/*
 * Maps type names to factories that build components. Registrars fill the map and later lookups
 * read it; a name registered again goes to a separate list, and its first factory stays in place.
 */
#include "platform/data/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace vk {
namespace {
// Function-local statics: registrars in other files may run before this file's globals exist.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}
std::vector<std::string>& DuplicateNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // emplace leaves an existing entry alone and returns false in second. A name registered three
    // times is listed twice.
    if (!Factories().emplace(typeName, std::move(factory)).second) DuplicateNames().push_back(typeName);
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& typeName) {
    auto it = Factories().find(typeName);
    // The pointer stays valid as more names are added, since map entries do not move and none is
    // erased here.
    return it == Factories().end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Factories().count(typeName) != 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    // The map iterates in key order, which is what sorts the result.
    for (const auto& [name, factory] : Factories()) out.push_back(name);
    return out;
}

std::vector<std::string> ComponentRegistry::Duplicates() {
    return DuplicateNames();
}

}  // namespace vk
