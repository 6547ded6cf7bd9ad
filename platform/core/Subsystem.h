#pragma once
// Engine services that the frame loop drives (physics, tweens, particles, audio, rendering).
// Each registers once with the Runtime and is reached through Runtime::Get<T>().
namespace vk {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Start of a frame, after input arrived and before anything else (UI pointer routing).
    virtual void BeginFrame() {}
    // One physics step of dt seconds, after every component's FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Once a frame after Update and the routines, before LateUpdate.
    virtual void Frame(float /*dt*/, float /*unscaledDt*/) {}
    // Once a frame after LateUpdate: drawing and audio bookkeeping.
    virtual void Present() {}
    // End of frame, after deferred destruction.
    virtual void EndFrame() {}
    // During a scene change: the old scene's objects are destroyed, the new one is not built yet.
    virtual void SceneUnloaded() {}
    // Lower numbers run first within each phase.
    virtual int Order() const { return 0; }
};

}  // namespace vk
