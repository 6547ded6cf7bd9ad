#pragma once
// A set of physics layers as a bit mask: bit i stands for layer i. -1 (every bit) means all layers.
// Fields of this type read and write as {"value": n} in templates.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

namespace vk {

struct LayerMask {
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    int value = kNothing;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer) & 1u;
    }

    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers. Unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);

    void Reflect(Reflector& r) { r.Field("value", value); }
};

}  // namespace vk
