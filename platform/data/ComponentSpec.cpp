/*
 * Parses a text such as "Box[2]" into a type name and a position, looks that component up on an
 * object, and builds the text for a given component. Lookup and building both count equal type
 * names in AllComponents() order, which makes them inverses of each other.
 */
#include "platform/data/ComponentSpec.h"

#include <charconv>

#include "platform/core/GameObject.h"

namespace vk {

bool ParseComponentSpec(const std::string& spec, std::string& type, int& index) {
    index = 0;
    auto open = spec.find('[');
    if (open == std::string::npos) {
        type = spec;
        return !type.empty() && spec.find(']') == std::string::npos;
    }
    if (open == 0 || spec.back() != ']' || open + 2 > spec.size() - 1) return false;
    const char* first = spec.data() + open + 1;
    const char* last = spec.data() + spec.size() - 1;
    auto [end, ec] = std::from_chars(first, last, index);
    // Stopping before the bracket means trailing text, so "A[1x]" fails; from_chars accepts a
    // minus sign, hence the separate check for negatives.
    if (ec != std::errc() || end != last || index < 0) return false;
    type = spec.substr(0, open);
    return true;
}

Component* FindComponentBySpec(const GameObject& object, const std::string& spec) {
    std::string type;
    int index = 0;
    if (!ParseComponentSpec(spec, type, index)) return nullptr;
    for (Component* c : object.AllComponents())
        if (type == c->TypeName() && index-- == 0) return c;
    return nullptr;
}

// The first of its type gets the bare name, the third "Type[2]".
std::string ComponentSpecOf(const Component& component) {
    int index = 0;
    for (Component* c : component.gameObject().AllComponents()) {
        if (c == &component) break;
        if (std::string(c->TypeName()) == component.TypeName()) ++index;
    }
    std::string type = component.TypeName();
    return index == 0 ? type : type + "[" + std::to_string(index) + "]";
}

}  // namespace vk
