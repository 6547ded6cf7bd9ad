#pragma once
// The play-area test shared by bullets, thrown shots and falling enemies. Measured from the world
// origin, not from the camera: |x| is compared with the orthographic size itself and |y| with the
// size divided by the aspect ratio, so the bounds sit well outside the visible view.
#include "platform/core/Math.h"

namespace vk {

class Camera;

namespace PlayArea {
// False when there is no camera: without one nothing can be judged off-screen.
bool IsOutside(Vector2 worldPosition, const Camera* camera);
}  // namespace PlayArea

}  // namespace vk
