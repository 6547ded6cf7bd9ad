#pragma once
// Where a wheel's segments sit and which one stops under the pointer, in degrees counter-clockwise
// from the top. The first segment is centred on 0 and each next one follows at a larger angle.
#include <vector>

namespace vk {

struct WheelGeometry {
    // An angle brought into [0, 360).
    static float Normalized(float degrees);
    // The centre of every segment from the half arcs, in order.
    static std::vector<float> Centres(const std::vector<float>& halfArcs);
    // The segment under the pointer angle `p` (0 to 360), or -1. Edges count for the first
    // segment that has them; the segment that straddles 0 also takes the angles just below 360.
    static int SegmentAt(const std::vector<float>& centres, const std::vector<float>& halfArcs, float p);
};

}  // namespace vk
