/*
 * Plain records for chests held in slots and for openings counted per grade, each with a Reflect
 * that names its stored fields. LootBoxesInInventory and LootBoxesOpenCounter wrap one vector
 * each, which gives the list a field name of its own.
 */
#pragma once
// The loot-box records the profile stores: the chests in the slots and the open counters per grade.
#include <cstdint>
#include <vector>

#include "platform/core/Reflect.h"
#include "profile/SavedUInt32.h"

namespace vk {

// The numbers are spelled out, so reordering the names changes no value. 0 is no grade, and the
// records below start at COMMON.
enum class LootBoxType : std::int32_t { COMMON = 1, EPIC = 2, LEGENDARY = 3 };
enum class LootBoxInInventoryState : std::int32_t { TimeLocked = 0, TimeUnboxing = 1, ReadyToOpen = 2 };

struct LootBoxInInventory {
    int slotId = 0;
    LootBoxInInventoryState state = LootBoxInInventoryState::TimeLocked;
    LootBoxType lootBoxType = LootBoxType::COMMON;
    std::uint32_t openingsCountWhenClickedToUnbox = 0;
    long long unboxingBeginTime = 0;  // local ticks (LocalClock)

    void Reflect(Reflector& r) {
        r.Field("slotId", slotId);
        r.Field("state", state);
        r.Field("lootBoxType", lootBoxType);
        // The unsigned counts go through ReflectUInt32; the signed and enum fields go to the
        // Reflector directly.
        ReflectUInt32(r, "openingsCountWhenClickedToUnbox", openingsCountWhenClickedToUnbox);
        r.Field("unboxingBeginTime", unboxingBeginTime);
    }
};

struct LootBoxesInInventory {
    std::vector<LootBoxInInventory> lootBoxes;
    void Reflect(Reflector& r) { r.Field("lootBoxes", lootBoxes); }
};

struct LootBoxOpenCounter {
    LootBoxType lootBoxType = LootBoxType::COMMON;
    std::uint32_t openCount = 0;

    void Reflect(Reflector& r) {
        r.Field("lootBoxType", lootBoxType);
        ReflectUInt32(r, "openCount", openCount);
    }
};

struct LootBoxesOpenCounter {
    std::vector<LootBoxOpenCounter> openingCounters;
    void Reflect(Reflector& r) { r.Field("openingCounters", openingCounters); }
};

}  // namespace vk
