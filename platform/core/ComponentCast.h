#pragma once
// dynamic_cast from Component* to T*, remembered per concrete type: look-ups (GetComponent,
// FindObjectsOfType, layout drivers) cast every component they pass, many times a frame, and a
// real dynamic_cast walks the class hierarchy each time. For one concrete type the cast either
// always fails or always moves the pointer by the same offset, so each thread keeps the answer
// per (concrete type, T) after the first real cast.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace vk {

namespace detail {
struct CastEntry {
    const std::type_info* type;
    std::ptrdiff_t offset;  // kNoCast when the cast fails
};
inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        thread_local std::vector<detail::CastEntry> table;
        const std::type_info* type = &typeid(*c);
        for (const detail::CastEntry& e : table)
            if (e.type == type)
                return e.offset == detail::kNoCast
                           ? nullptr
                           : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        T* t = dynamic_cast<T*>(c);
        table.push_back(
            {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kNoCast});
        return t;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace vk
