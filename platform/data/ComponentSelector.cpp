/*
 * Converts between a text such as "Box[1]" and one component of an object. Finding parses the text
 * and then counts matching type names through AllComponents(); naming counts through the same
 * list, so a text leads back to its component only while that order stays the same.
 */
#include "platform/data/ComponentSelector.h"

#include <charconv>

#include "platform/core/GameObject.h"

namespace vk {

bool ParseComponentSelector(const std::string& selector, std::string& type, int& index) {
    index = 0;
    auto open = selector.find('[');
    if (open == std::string::npos) {
        type = selector;
        return !type.empty() && selector.find(']') == std::string::npos;
    }
    // At least one character must stand between the brackets: for "A[]" open is 1 and the size 3,
    // so 3 > 2 rejects it.
    if (open == 0 || selector.back() != ']' || open + 2 > selector.size() - 1) return false;
    const char* first = selector.data() + open + 1;
    const char* last = selector.data() + selector.size() - 1;
    auto [end, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || end != last || index < 0) return false;
    type = selector.substr(0, open);
    return true;
}

Component* FindComponentBySelector(const GameObject& object, const std::string& selector) {
    std::string type;
    int index = 0;
    if (!ParseComponentSelector(selector, type, index)) return nullptr;
    // The index drops only on a type match, so "Box[1]" passes over one Box.
    for (Component* c : object.AllComponents())
        if (type == c->TypeName() && index-- == 0) return c;
    return nullptr;
}

std::string ComponentSelectorOf(const Component& component) {
    int index = 0;
    for (Component* c : component.gameObject().AllComponents()) {
        if (c == &component) break;
        if (std::string(c->TypeName()) == component.TypeName()) ++index;
    }
    std::string type = component.TypeName();
    return index == 0 ? type : type + "[" + std::to_string(index) + "]";
}

}  // namespace vk
