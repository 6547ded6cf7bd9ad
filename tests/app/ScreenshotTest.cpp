// The game executable's --screenshot, in the three ways it can draw: headless (off-screen software
// target), a window on SDL's off-screen video driver, and no picture at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/render/PixelImage.h"

using namespace vk;

namespace {

// Each test works in its own folder, named from the process id and the test's name, so tests
// running side by side in separate processes do not overwrite one another's pictures, data or
// output.
struct Screenshots : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vk-shot-" + std::to_string(::getpid()) + "-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the game with `args`; returns its exit status.
    int Run(const std::string& env, const std::string& args) const {
        // The shell runs this line: env goes in front as variable assignments, and args stays
        // unquoted so it can carry several options. Paths sit in single quotes, so they must not
        // contain one. The 2>&1 has to follow the redirection to out.txt, or the error output
        // would miss the file.
        const std::string cmd = env + " SDL_AUDIODRIVER=dummy '" + std::string(VK_VANTOR_EXE) + "' " + args +
                                " --data-dir '" + (dir / "data").string() + "' >'" +
                                (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not an exit code. A run that did not exit normally
        // becomes -1, which no real exit code (0 to 255) can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Share of pixels that are not the most common colour: a real frame is far from uniform.
double Variety(const PixelImage& img) {
    // Four bits per channel are kept, so slight shading falls together: red 0x12 and 0x1F both
    // count as 1. Alpha is ignored.
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        ++counts[(img.rgba[i] >> 4) << 8 | (img.rgba[i + 1] >> 4) << 4 | (img.rgba[i + 2] >> 4)];
    int top = 0;
    for (auto& [c, n] : counts) top = std::max(top, n);
    // If the commonest colour covers 40 of 100 pixels, the result is 0.6.
    return 1.0 - static_cast<double>(top) / (img.width * img.height);
}

}  // namespace

TEST_F(Screenshots, HeadlessRunsDrawOffscreenAtTheWindowSize) {
    const auto png = dir / "headless.png";
    ASSERT_EQ(Run("", "--headless --scene PlatformDemo --frames 20 --window 360x640 --screenshot '" +
                          png.string() + "'"),
              0)
        << Output();
    const PixelImage img = PixelImage::Load(png.string());
    EXPECT_EQ(img.width, 360);
    EXPECT_EQ(img.height, 640);
    EXPECT_GT(Variety(img), 0.5) << "a drawn frame, not a cleared one";
}

TEST_F(Screenshots, HeadlessRunsAreDeterministicToThePixel) {
    std::vector<PixelImage> shots;
    for (const char* name : {"a.png", "b.png"}) {
        const auto png = dir / name;
        ASSERT_EQ(Run("", "--headless --seed 3 --scene PlatformDemo --frames 17 --screenshot '" +
                              png.string() + "'"),
                  0)
            << Output();
        shots.push_back(PixelImage::Load(png.string()));
    }
    // Two pictures that failed to load would both be empty and compare equal, so this comes first.
    ASSERT_FALSE(shots[0].empty());
    EXPECT_TRUE(shots[0].rgba == shots[1].rgba) << "same frames, same sparks, same tweens";
}

TEST_F(Screenshots, AWindowOnTheOffscreenVideoDriverTakesItAtTheTimeAskedAndEndsThere) {
    const auto png = dir / "window.png";
    // No --frames here: the run has to end by itself once the picture is taken, as Run waits
    // without a time limit.
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen",
                  "--scene PlatformDemo --screenshot-at 0.3 --screenshot '" + png.string() + "'"),
              0)
        << Output();
    const PixelImage img = PixelImage::Load(png.string());
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    EXPECT_GT(Variety(img), 0.5);
}

TEST_F(Screenshots, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder is deliberately not created, so the path cannot be opened for writing.
    const std::string bad = (dir / "no-such-folder" / "x.png").string();
    EXPECT_NE(Run("", "--headless --scene PlatformDemo --frames 2 --screenshot '" + bad + "'"), 0);
    EXPECT_NE(Output().find("the screenshot could not be written to " + bad), std::string::npos) << Output();
}

TEST_F(Screenshots, WithoutADisplayTheWindowedRunSaysWhatToDo) {
    EXPECT_EQ(Run("SDL_VIDEODRIVER=nosuchdriver", "--scene PlatformDemo --frames 2"), 1);
    EXPECT_NE(Output().find("xvfb-run -a"), std::string::npos) << Output();
    EXPECT_NE(Output().find("--headless"), std::string::npos);
}
