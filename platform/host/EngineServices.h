#pragma once

#include <memory>

#include "platform/audio/AudioSystem.h"

namespace vk {

class RenderBackend;
class Renderer;
class Runtime;

// How a program wants its engine services: the game window, a headless run, a solver that draws
// nothing at all.
struct EngineServicesOptions {
    AudioSystem::Backend audio = AudioSystem::Backend::Null;
    // Where frames go; a null back end of the screen's size when empty.
    std::unique_ptr<RenderBackend> renderBackend;
    // False: animators, particles and the UI's input layout still run, but no frame is built
    // and the UI is not laid out a second time for drawing. Nothing in the game reads a frame.
    bool present = true;
};

// Installs every engine service a game runtime needs, in one order for every program (the game,
// the solver, benchmarks): scene loading, physics, tweens, audio, the renderer, the UI. Call it
// before the first frame: a subsystem added mid-frame waits a frame.
//
//   Runtime runtime;
//   Renderer& renderer = InstallEngineServices(runtime, {AudioSystem::Backend::Null});
Renderer& InstallEngineServices(Runtime& runtime, EngineServicesOptions options);

}  // namespace vk
