#include <gtest/gtest.h>
#include <time.h>

#include <chrono>

#include "platform/core/Application.h"
#include "platform/render/FramePacer.h"

using namespace vk;

namespace {
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

// The pacer keeps the rate by sleeping: a busy wait between frames would show as CPU time close
// to the wall time.
TEST(FramePacer, HoldsTheRateWhileSleepingMostOfTheFrame) {
    const int previous = Application::targetFrameRate();
    Application::SetTargetFrameRate(60);
    FramePacer pacer;
    constexpr int kFrames = 30;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    double summed = 0;
    for (int i = 0; i < kFrames; ++i) summed += pacer.WaitForNextFrame();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Application::SetTargetFrameRate(previous);

    EXPECT_GE(wall, kFrames / 60.0 - 0.002);
    EXPECT_LT(wall, kFrames / 60.0 + 0.25);  // a loaded machine wakes late, but deadlines do not drift
    EXPECT_NEAR(summed, wall, 0.002);
    EXPECT_LT(cpu, 0.04 * wall) << "cpu " << cpu << " s over " << wall << " s";
}
