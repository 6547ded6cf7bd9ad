/*
 * Writes small WAV files and JSON lists into a temporary directory and checks what the clip loader
 * and the clip library make of them. The fixture points Resources at that directory for the length
 * of a test and puts the former roots back afterwards. Sound files are read by full path, while
 * the library is asked for by resource name and so depends on those roots. Failures are expected
 * as a null, empty or shortened result together with an error line, which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {
// A 16-bit PCM WAV file, written by hand so the test needs no sound tools.
void WriteWav(const fs::path& path, int channels, int rate, const std::vector<std::int16_t>& samples) {
    // Both helpers copy the number's bytes as they lie in memory. WAV fields are little-endian, so
    // the files come out right on a little-endian machine.
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    fs::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts everything after its own eight bytes: 4 for WAVE, 24 for the format
    // chunk and 8 for the data header make 36, plus the samples. Four mono samples take 8 bytes,
    // so the field holds 44.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, static_cast<std::uint16_t>(channels));
    u32(o, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4. Both follow from
    // two bytes per sample and have to change with the sample width.
    u32(o, static_cast<std::uint32_t>(rate * channels * 2));
    u16(o, static_cast<std::uint16_t>(channels * 2));
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

struct AudioClipLibraryTest : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture don't write into each other's
    // directory.
    fs::path root = fs::temp_directory_path() /
                    ("vk_audio_lib_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Initialised while the fixture is constructed, before SetUp replaces the roots, so it holds
    // the ones TearDown has to restore.
    std::vector<std::string> savedRoots = Resources::Roots();

    void SetUp() override {
        // An aborted run may have left files behind, and the tests for missing files rely on an
        // empty directory.
        fs::remove_all(root);
        fs::create_directories(root);
        Resources::SetRoots({root.string()});
        AssetCache::Clear();
    }
    void TearDown() override {
        // The roots belong to the whole process; left as they are, later tests would look for
        // resources in a deleted directory.
        Resources::SetRoots(savedRoots);
        fs::remove_all(root);
    }
    // The process keeps what it read of a resource path; a file rewritten here must be read again.
    void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(root / name) << text;
        AssetCache::Clear();
    }
};
}  // namespace

TEST_F(AudioClipLibraryTest, KeepsMonoAndStereoWavAsSixteenBitSamples) {
    WriteWav(root / "mono.wav", 1, 22050, {0, 16384, -16384, 32767});
    WriteWav(root / "stereo.wav", 2, 44100, {16384, -16384, 8192, -8192});
    auto mono = AudioClip::LoadWav("mono", (root / "mono.wav").string());
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->sampleRate(), 22050);
    // A frame is one sample per channel, so four mono samples make 4 frames while the four stereo
    // samples below make 2.
    ASSERT_EQ(mono->frames(), 4);
    EXPECT_EQ(mono->samples(), (std::vector<std::int16_t>{0, 16384, -16384, 32767}));
    EXPECT_NEAR(mono->length(), 4.0f / 22050.0f, 1e-9f);

    auto stereo = AudioClip::LoadWav("stereo", (root / "stereo.wav").string());
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    ASSERT_EQ(stereo->frames(), 2);
    // Samples are interleaved: frame 1, right channel, is index 1 * 2 + 1 = 3.
    EXPECT_EQ(stereo->samples()[3], -8192);
}

TEST_F(AudioClipLibraryTest, ADeferredClipReadsItsFileWhenFirstAskedAndOnlyThen) {
    const std::string path = (root / "music.wav").string();
    // The file doesn't exist yet, and deferring must still return a clip; nothing is reported at
    // this point.
    auto music = AudioClip::DeferWav("msc_test", path);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->loaded());
    WriteWav(root / "music.wav", 2, 44100, {100, -100, 200, -200, 300, -300});  // written after: not read yet
    // Asking for the frame count triggers the read: six samples over two channels give 3 frames.
    // Index 4 below is then the left sample of frame 2.
    EXPECT_EQ(music->frames(), 3);
    EXPECT_TRUE(music->loaded());
    EXPECT_EQ(music->samples()[4], 300);

    LogCapture log;
    auto missing = AudioClip::DeferWav("msc_missing", (root / "nothing.wav").string());
    EXPECT_EQ(missing->frames(), 0) << "plays as silence";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("nothing.wav"), std::string::npos);
}

TEST_F(AudioClipLibraryTest, UnreadableWavIsAnErrorNotAClip) {
    // The text starts with the right four letters, so the loader has to look further than the RIFF
    // tag to refuse it.
    WriteText("broken.wav", "RIFF but not really");
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("broken", (root / "broken.wav").string()), nullptr);
    EXPECT_EQ(AudioClip::LoadWav("missing", (root / "missing.wav").string()), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("broken.wav"), std::string::npos);
}

TEST_F(AudioClipLibraryTest, LoadsClipsInOrderAndSkipsOnesWhoseFileIsMissing) {
    WriteWav(root / "Audio/snd_win.wav", 1, 8000, std::vector<std::int16_t>(8000));
    WriteWav(root / "Audio/snd_button.wav", 1, 8000, std::vector<std::int16_t>(800));
    // Four entries for four outcomes: a good clip, one whose file is missing, one whose path lacks
    // the .wav ending and must still be found, and one with a number for a name and no file.
    WriteText("AudioLibrary.json", R"({"clips":[{"name":"snd_win","file":"Audio/snd_win.wav"},)"
                                   R"({"name":"snd_lose","file":"Audio/snd_lose.wav"},)"
                                   R"({"name":"snd_button","file":"Audio/snd_button"},)"
                                   R"({"name":42}]})");
    LogCapture log;
    auto library = AudioClipLibrary::Load("AudioLibrary");
    ASSERT_TRUE(library.has_value());
    ASSERT_EQ(library->clips.size(), 2u);
    EXPECT_EQ(library->clips[0]->name, "snd_win");
    EXPECT_EQ(library->clips[1]->name, "snd_button");
    EXPECT_NEAR(library->Find("snd_win")->length(), 1.0f, 1e-6f);
    EXPECT_EQ(library->Find("snd_lose"), nullptr);
    // The number in the message is the entry's place in the JSON list, not in the loaded clips:
    // snd_lose is clip 1 and the malformed entry clip 3, although just two clips load.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Audio library AudioLibrary clip 1 (snd_lose): file not found: Audio/snd_lose.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Audio library AudioLibrary clip 3: needs a \"name\" and a \"file\" string"));
}

TEST_F(AudioClipLibraryTest, MissingOrMalformedLibraryYieldsNothing) {
    LogCapture log;
    EXPECT_FALSE(AudioClipLibrary::Load("AudioLibrary").has_value());
    WriteText("AudioLibrary.json", R"({"clips": "none"})");
    EXPECT_FALSE(AudioClipLibrary::Load("AudioLibrary").has_value());
    WriteText("AudioLibrary.json", "{not json");
    EXPECT_FALSE(AudioClipLibrary::Load("AudioLibrary").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio library AudioLibrary not found"));
    // Text that isn't JSON and a list of the wrong type give the same message, hence two. The
    // absent file has its own message and isn't counted here.
    EXPECT_EQ(log.Count("Audio library AudioLibrary: expected an object with a \"clips\" list"), 2);
}
