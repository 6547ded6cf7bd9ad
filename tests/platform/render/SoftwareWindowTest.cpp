// A machine without a GPU draws the window with SDL's software renderer and never loads GL: a GL
// driver there is a software rasteriser that costs tens of megabytes and a thread per core.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"

using namespace vk;

namespace {

bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The first GL-related library mapped into this process, or "".
std::string MappedGlLibrary() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        for (const char* lib : {"libGL", "libEGL", "libGLX", "libLLVM", "swrast_dri", "libgallium"})
            if (line.find(lib) != std::string::npos) return line;
    return "";
}

}  // namespace

TEST(SoftwareWindow, WithoutAGpuTheWindowDrawsInSoftwareAndNoGlIsLoaded) {
    if (HasRenderNode()) GTEST_SKIP() << "this machine has a GPU: the accelerated renderer is right here";
    WindowOptions w;
    w.width = 200;
    w.height = 300;
    w.hidden = true;
    std::string error;
    auto backend = SdlRenderBackend::CreateWindowed(w, error);
    if (!backend) GTEST_SKIP() << "no video driver here: " << error;
    EXPECT_STREQ(backend->name(), "sdl-software");

    Runtime runtime;
    Renderer& r = runtime.Add(std::make_unique<Renderer>(std::move(backend)));
    runtime.CreateObject("cam")->AddComponent<Camera>()->backgroundColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
    for (int i = 0; i < 2; ++i) runtime.Tick(0.02f);
    PixelImage frame;
    ASSERT_TRUE(r.ReadPixels(frame));
    ASSERT_EQ(frame.width, 200);
    EXPECT_NEAR(frame.At(100, 150).b, 0.6f, 0.01f) << "the frame is drawn all the same";
    EXPECT_EQ(MappedGlLibrary(), "") << "the window surface must not be a GL texture";
}
