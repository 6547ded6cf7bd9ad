#pragma once
// For the start-up bench (--report-start-up): prints the monotonic clock, in nanoseconds, at the
// first drawn frame and at the first frame of the main menu that takes input (the loading screen
// gone), one line each on standard output:
//   start-up first-frame 123456789
//   start-up menu-input 2123456789
// The bench subtracts the time it launched the game.
namespace vk {

class Runtime;

class StartUpReport {
public:
    // Call after every frame. True once the menu takes input (the run can end).
    bool AfterFrame(Runtime& runtime);

private:
    bool firstFrame_ = false;
};

}  // namespace vk
