/*
 * Tests a point against a box around the world origin: size 5, aspect 0.5 allow |x| to 5, |y| to
 * 10.
 */
#include "player/PlayArea.h"

#include <cmath>

#include "platform/core/Camera.h"

namespace vk::PlayArea {

bool IsOutside(Vector2 p, const Camera* camera) {
    if (!camera) return false;
    const float s = camera->orthographicSize;
    const float a = camera->aspect();
    return std::fabs(p.x) > s || (a > 0.0f && std::fabs(p.y) > s / a);
}

}  // namespace vk::PlayArea
