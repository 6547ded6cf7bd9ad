/*
 * Lays segments end to end from their half arcs and finds the one whose span contains a given
 * angle.
 */
#include "rewards/WheelGeometry.h"

#include <cmath>

namespace vk {

float WheelGeometry::Normalized(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    return a >= 360.0f ? 0.0f : a;
}

std::vector<float> WheelGeometry::Centres(const std::vector<float>& halfArcs) {
    std::vector<float> centres;
    if (halfArcs.empty()) return centres;
    // Starting half an arc back puts the first centre on 0. Half arcs 30, 60 and 90 give centres
    // 0, 90 and 240.
    float a = -halfArcs.front();
    for (float h : halfArcs) {
        a += h;
        centres.push_back(a);
        a += h;
    }
    return centres;
}

int WheelGeometry::SegmentAt(const std::vector<float>& centres, const std::vector<float>& halfArcs, float p) {
    const size_t n = centres.size() < halfArcs.size() ? centres.size() : halfArcs.size();
    for (size_t i = 0; i < n; ++i)
        if (centres[i] - halfArcs[i] <= p && p <= centres[i] + halfArcs[i]) return static_cast<int>(i);
    for (size_t i = 0; i < n; ++i) {
        const float start = centres[i] - halfArcs[i];
        // A segment starting at -30 also covers angles from 330 upwards.
        if (start < 0.0f) return p >= start + 360.0f ? static_cast<int>(i) : -1;
    }
    return -1;
}

}  // namespace vk
