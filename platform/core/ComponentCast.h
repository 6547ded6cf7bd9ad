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
    const std::type_info* type = nullptr;  // null: a free slot
    std::ptrdiff_t offset = 0;             // kNoCast when the cast fails
};
inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

// The answers for one T, open-addressed by the concrete type's address: a look-up costs a few
// probes however many component types the thread has met (a list was walked entry by entry).
class CastTable {
public:
    const CastEntry* Find(const std::type_info* type) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Slot(type, mask);; i = (i + 1) & mask) {
            if (slots_[i].type == type) return &slots_[i];
            if (!slots_[i].type) return nullptr;
        }
    }
    void Add(CastEntry entry) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Place(entry);
        ++used_;
    }

private:
    static std::size_t Slot(const std::type_info* type, std::size_t mask) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    }
    void Place(CastEntry entry) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Slot(entry.type, mask);
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = entry;
    }
    void Grow() {
        std::vector<CastEntry> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        for (const CastEntry& e : old)
            if (e.type) Place(e);
    }
    std::vector<CastEntry> slots_;  // a power of two in size
    std::size_t used_ = 0;
};
}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        thread_local detail::CastTable table;
        const std::type_info* type = &typeid(*c);
        if (const detail::CastEntry* e = table.Find(type))
            return e->offset == detail::kNoCast
                       ? nullptr
                       : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e->offset);
        T* t = dynamic_cast<T*>(c);
        table.Add({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kNoCast});
        return t;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace vk
