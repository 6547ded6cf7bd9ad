/*
 * Gives free-function access to the current runtime's clock state; nothing is stored here, so
 * values change with the runtime that is current.
 */
#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace vk::Time {
float deltaTime() {
    return Runtime::Current().time().deltaTime;
}
float unscaledDeltaTime() {
    return Runtime::Current().time().unscaledDeltaTime;
}
float fixedDeltaTime() {
    return Runtime::Current().time().fixedDeltaTime;
}
double time() {
    return Runtime::Current().time().time;
}
double realtimeSinceStartup() {
    return Runtime::Current().time().realtime;
}
float timeScale() {
    return Runtime::Current().time().timeScale;
}
void SetTimeScale(float s) {
    // Zero is allowed and makes game time stand still; negative scales become zero.
    Runtime::Current().time().timeScale = s < 0 ? 0 : s;
}
void SetFixedDeltaTime(float step) {
    // A step of zero or less is ignored, keeping the previous one.
    if (step > 0) Runtime::Current().time().fixedDeltaTime = step;
}
long long frameCount() {
    return Runtime::Current().time().frameCount;
}
}  // namespace vk::Time
