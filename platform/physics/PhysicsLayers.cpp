/*
 * Keeps the process-wide table of layer names and default collision masks, and answers LayerMask's
 * name lookups from it. Loading this code also installs Find as the resolver for layer names in
 * data files. The table has no locking of its own.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/data/LayerNames.h"
#include "platform/physics/LayerMask.h"

namespace vk {
namespace {

// Bit j of masks[i] says whether layers i and j collide. The setters write both halves, so the
// matrix stays symmetric.
struct LayerTable {
    std::array<std::string, PhysicsLayers::kCount> names;
    std::array<std::uint32_t, PhysicsLayers::kCount> masks;
    LayerTable() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        masks.fill(0xFFFFFFFFu);
    }
};

LayerTable& Table() {
    // Built on the first call, so static initialisers elsewhere can use it whatever order they run
    // in.
    static LayerTable table;
    return table;
}

// Template and scene files name layers; they resolve through this table.
[[maybe_unused]] const bool gResolverInstalled = [] {
    SetLayerNameResolver([](const std::string& name) { return PhysicsLayers::Find(name); });
    return true;
}();

// Name() returns a reference, so an invalid layer needs a string that outlives the call.
const std::string kNoName;

}  // namespace

bool PhysicsLayers::SetName(int layer, const std::string& name) {
    if (!IsValid(layer)) {
        Log::Error("Physics layer " + std::to_string(layer) + " does not exist (0..31)");
        return false;
    }
    // Clearing skips the duplicate check, since many layers may be unnamed at once. Giving a layer
    // the name it already has is allowed.
    if (!name.empty()) {
        int existing = Find(name);
        if (existing >= 0 && existing != layer) {
            Log::Error("Physics layer name '" + name + "' is already layer " + std::to_string(existing));
            return false;
        }
    }
    Table().names[static_cast<size_t>(layer)] = name;
    return true;
}

const std::string& PhysicsLayers::Name(int layer) {
    return IsValid(layer) ? Table().names[static_cast<size_t>(layer)] : kNoName;
}

int PhysicsLayers::Find(const std::string& name) {
    // Without this an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    auto& names = Table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void PhysicsLayers::SetDefaultIgnore(int a, int b, bool ignore) {
    if (!IsValid(a) || !IsValid(b)) return;
    auto& m = Table().masks;
    // Ignoring layers 1 and 3 clears bit 3 of masks[1] and bit 1 of masks[3].
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
}

bool PhysicsLayers::DefaultIgnore(int a, int b) {
    // An invalid layer counts as not ignored here, while DefaultCollisionMask gives it an empty
    // mask.
    if (!IsValid(a) || !IsValid(b)) return false;
    return ((Table().masks[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

std::uint32_t PhysicsLayers::DefaultCollisionMask(int layer) {
    return IsValid(layer) ? Table().masks[static_cast<size_t>(layer)] : 0u;
}

void PhysicsLayers::ResetToDefaults() {
    Table().Reset();
}

// --- LayerMask ---------------------------------------------------------------------------------

int LayerMask::NameToLayer(const std::string& name) {
    return PhysicsLayers::Find(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsLayers::Name(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = PhysicsLayers::Find(std::string(n));
        if (layer < 0) {
            Log::Warning("LayerMask: no physics layer is named '" + std::string(n) + "'");
            continue;
        }
        // Names on layers 0 and 3 give 1 | 8 = 9. The unsigned type lets layer 31 use the top bit;
        // the result is then a negative int, which Contains casts back.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace vk
