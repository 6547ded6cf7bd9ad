/*
 * Carries a query's layer mask and trigger choice as a plain value, with setters that return the
 * filter itself so calls can be chained.
 */
#pragma once
// Which colliders a query sees: by layer and by whether triggers count.
#include "platform/physics/LayerMask.h"

namespace vk {

enum class QueryTriggers {
    UseGlobal = 0,  // follow Physics2D::queriesHitTriggers()
    Hit = 1,
    Ignore = 2,
};

struct ContactFilter2D {
    bool useLayerMask = false;
    LayerMask layerMask = LayerMask::kEverything;
    QueryTriggers triggers = QueryTriggers::UseGlobal;

    static ContactFilter2D NoFilter() {
        ContactFilter2D f;
        f.triggers = QueryTriggers::Hit;
        return f;
    }
    ContactFilter2D& SetLayerMask(LayerMask mask) {
        layerMask = mask;
        useLayerMask = true;
        return *this;
    }
    ContactFilter2D& SetUseTriggers(bool hit) {
        triggers = hit ? QueryTriggers::Hit : QueryTriggers::Ignore;
        return *this;
    }
    // A mask written straight into layerMask has no effect here until useLayerMask is set;
    // SetLayerMask does both.
    int effectiveMask() const { return useLayerMask ? layerMask.value : LayerMask::kEverything; }
};

}  // namespace vk
