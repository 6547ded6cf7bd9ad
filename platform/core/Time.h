#pragma once
// Clocks of the current runtime. Game time follows timeScale; real time does not (in headless runs
// real time advances by the same fixed frame step, so runs stay deterministic).
namespace vk {

struct TimeState {
    double time = 0.0;       // game seconds since start
    double realtime = 0.0;   // real seconds since start
    float deltaTime = 0.0f;  // game seconds of this frame (fixedDeltaTime inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped, so physics cannot spiral
    long long frameCount = 0;
    bool inFixedStep = false;
    double fixedTime = 0.0;
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
double time();
double realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
void SetFixedDeltaTime(float step);
long long frameCount();
}  // namespace Time

}  // namespace vk
