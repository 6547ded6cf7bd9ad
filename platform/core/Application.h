#pragma once
// Process-wide settings the game asks of the engine (frame rate, vertical sync, sleep) and the
// quit request. The host loop reads them.
namespace vk::Application {

int targetFrameRate();
void SetTargetFrameRate(int fps);  // <= 0: as fast as possible
int vSyncCount();
void SetVSyncCount(int count);
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool on);
int sleepTimeout();  // -1: never dim or sleep
void SetSleepTimeout(int value);
bool isHeadless();
void SetHeadless(bool headless);

void Quit(int exitCode = 0);
bool quitRequested();
int exitCode();
void ResetQuit();

}  // namespace vk::Application
