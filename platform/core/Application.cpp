/*
 * Keeps the process-wide settings and the quit request in file-level variables; setters store
 * values unchecked, and a quit request stands until ResetQuit.
 */
#include "platform/core/Application.h"

#include <atomic>

namespace vk::Application {
namespace {
int gFps = 60, gVSync = 1, gSleep = 0;
bool gMultiTouch = true, gHeadless = false;
std::atomic<bool> gQuit{false};
std::atomic<int> gExit{0};
}  // namespace

int targetFrameRate() {
    return gFps;
}
void SetTargetFrameRate(int fps) {
    gFps = fps;
}
int vSyncCount() {
    return gVSync;
}
void SetVSyncCount(int c) {
    gVSync = c;
}
bool multiTouchEnabled() {
    return gMultiTouch;
}
void SetMultiTouchEnabled(bool on) {
    gMultiTouch = on;
}
int sleepTimeout() {
    return gSleep;
}
void SetSleepTimeout(int v) {
    gSleep = v;
}
bool isHeadless() {
    return gHeadless;
}
void SetHeadless(bool h) {
    gHeadless = h;
}
void Quit(int code) {
    // The code is stored before the flag, so a thread that sees quitRequested() turn true also
    // reads this code.
    gExit = code;
    gQuit = true;
}
bool quitRequested() {
    return gQuit;
}
int exitCode() {
    return gExit;
}
void ResetQuit() {
    gQuit = false;
    gExit = 0;
}
}  // namespace vk::Application
