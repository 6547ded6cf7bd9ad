// A shipped file damaged the way hand-kept files get damaged (cut short, a value of the wrong kind,
// a lost line, bytes of garbage): its loader logs one error that names the file and where in it,
// counts it as a fault of the game's files, and what the rest of the file holds still loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/BuildPaths.h"
#include "core/GameData.h"
#include "core/Singleton.h"
#include "levels/LevelDataParser.h"
#include "levels/WorldDataParser.h"
#include "localization/LanguageFile.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/DataFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/data/SceneLoading.h"
#include "platform/data/Templates.h"
#include "platform/render/SpriteLibrary.h"
#include "tests/support/TempFolder.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

// Writes damaged copies of shipped files into an overlay folder that Resources searches first,
// loads them with the game's own loaders, and checks the log, the fault count and what was still
// loaded. The damage is made from the shipped text at run time, and the expected line numbers are
// worked out from the damaged text, so edits to the shipped files seldom upset a case. Fresh must
// run before Overlay, because it replaces the folder that Overlay writes to. A last test loads the
// undamaged files and expects silence.
std::string Shipped(const std::string& relative, const char* root = VK_SOURCE_ASSETS_DIR) {
    std::ifstream in(fs::path(root) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped text with its first `from` replaced by `to` (which must be there).
std::string ShippedWith(const std::string& relative, const std::string& from, const std::string& to) {
    std::string text = Shipped(relative);
    const size_t at = text.find(from);
    // When the text to replace is gone the test is marked as failed but goes on, and the file
    // comes back undamaged.
    if (at == std::string::npos)
        ADD_FAILURE() << relative << " no longer holds " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

// 1 + the number of line breaks before the first `needle`.
int LineOf(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    // Text with two line breaks before the needle gives 3. A missing needle gives 0, which is no
    // line of any file.
    return at == std::string::npos ? 0
                                   : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Each case starts from a fresh overlay folder of assets, searched before the shipped ones, and a
// fresh runtime.
class DamagedAssets : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // SetUp runs this once and the table test again for each case, so it has to undo an earlier
    // round as well as set up a new one.
    void Fresh() {
        // The old runtime goes first, while the folders, caches and singletons its objects may use
        // are still in place.
        runtime_.reset();
        temp_.emplace("vk-damaged-assets");
        DataFolder::SetPath((temp_->path() / "data").string());
        fs::create_directories(temp_->path() / "assets");
        // The order matters: a file in the overlay hides the shipped one of the same name, and all
        // other files are still found in the later roots.
        Resources::SetRoots(
            {(temp_->path() / "assets").string(), VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR});
        // An asset kept from an earlier case would be handed out again and the damaged file never
        // read.
        Templates::ClearCache();  // and every other asset the process keeps
        GameData::DefineLayers();
        // Singletons are reset between the two runtimes, so that none carries state from the old
        // one into the new.
        SingletonRegistry::ResetAll();
        runtime_ = std::make_unique<Runtime>();
    }
    // The runtime is taken down first and the folder last. The caches are cleared after the roots
    // are restored, so no damaged asset is left for later tests.
    void TearDown() override {
        runtime_.reset();
        SingletonRegistry::ResetAll();
        Resources::SetRoots(roots_);
        DataFolder::SetPath(folder_);
        Templates::ClearCache();
        temp_.reset();
    }
    // Returns the full path of the written file, which is how most of the expected errors name it.
    std::string Overlay(const std::string& relative, const std::string& text) {
        const fs::path path = temp_->path() / "assets" / relative;
        fs::create_directories(path.parent_path());
        // Binary mode keeps the damaged bytes as they are, and the temporary stream closes at the
        // end of the statement, so the text is on disk before a loader opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::optional<test::TempFolder> temp_;
    std::unique_ptr<Runtime> runtime_;

private:
    // These are read when the fixture is constructed, before SetUp replaces them, so they hold the
    // values to restore.
    std::vector<std::string> roots_ = Resources::Roots();
    std::string folder_ = DataFolder::Path();
};

TEST_F(DamagedAssets, OneErrorNamesTheFileAndWhereAndTheRestStillLoads) {
    const std::string english = "Languages/Strings_English.txt";
    struct Case {
        const char* damage;
        std::string file;                // under the assets
        std::string text;                // what it holds instead
        std::string named;               // how the error names the file; the overlay's path when empty
        std::string where;               // the line or object path the error names
        std::function<bool()> loadRest;  // loads it as the game does; true when the rest is there
    };
    // One letter is dropped from the goldBullets key. Reading ends at that section: of the 60
    // shipped levels only the 2 before it are expected.
    const std::string levels = ShippedWith("LevelsData.txt", "[Level_3]\nworldId=1\nlevelId=3\ngoldBullets=1",
                                           "[Level_3]\nworldId=1\nlevelId=3\ngoldBulets=1");
    // Unlike the level table, this one keeps all 3 worlds; only the unreadable number is reported.
    const std::string worlds = ShippedWith("WorldsData.txt", "starsToUnlock=45", "starsToUnlock=forty-five");
    const std::string garbled = ShippedWith(english, "text = LOADING...", "text \x01\x7f\xfe LOADING...");
    // The line is still well formed but its key is now txt, so the error points at the section
    // heading and not at a broken line.
    const std::string textless = ShippedWith(english, "[world_2_name]\ntext", "[world_2_name]\ntxt");
    // The first 600 bytes end in the middle of the JSON, so the parse error is expected on the
    // last line of the cut text, which is 1 + its line breaks.
    const std::string cut = Shipped("Levels/Level1.json").substr(0, 600);
    const Case cases[] = {
        {"a level template cut short", "Levels/Level1.json", cut, "Levels/Level1: not valid JSON",
         "parse error at line " + std::to_string(1 + std::count(cut.begin(), cut.end(), '\n')),
         [] { return !Templates::Instantiate("Levels/Level1") && Templates::Instantiate("Levels/Level2"); }},
        {"a level template with a place that is no place", "Levels/Level1.json",
         ShippedWith("Levels/Level1.json", "\"name\": \"Character\", \"position\": [-3.6, -6]",
                     "\"name\": \"Character\", \"position\": \"left\""),
         "Levels/Level1", ": Character: field 'position' is not a vector",
         [] {
             // A bad position must cost only that field: the Character is still created, and so
             // are the objects beside it.
             GameObject* level = Templates::Instantiate("Levels/Level1");
             return level && level->transform().Find("Character") && level->transform().Find("Wall Left");
         }},
        {"a level table with a key mistyped", "LevelsData.txt", levels, "",
         ":" + std::to_string(LineOf(levels, "[Level_3]")) + ": [Level_3] lacks",
         [] { return LevelDataParser::ParseLevelData("LevelsData").size() == 2; }},
        {"a world table with a number in words", "WorldsData.txt", worlds, "",
         ":" + std::to_string(LineOf(worlds, "starsToUnlock=forty")) +
             ": [World_2] starsToUnlock 'forty-five'",
         [] { return WorldDataParser::ParseWorldData("WorldsData").size() == 3; }},
        {"a language table with a line of garbage", english, garbled, "",
         ":" + std::to_string(LineOf(garbled, "text \x01")) + ": 'text ??? LOADING...'",
         [] {
             // The section is one the damage did not touch, so finding its name shows that reading
             // went on past the garbage.
             auto table = LanguageFile::Load("Languages/Strings_English");
             return table->GetValue("world_1_name", "text") == "Midnight City";
         }},
        {"a language table with a text line lost", english, textless, "",
         ":" + std::to_string(LineOf(textless, "[world_2_name]")) + ": [world_2_name] has no text line",
         [] {
             auto table = LanguageFile::Load("Languages/Strings_English");
             return table->GetValue("world_3_name", "text") == "Haunted Keep";
         }},
        // Empty tables: nothing to load, but each says so once, naming the file.
        {"an empty language table", english, "", "", ": holds no strings",
         [] {
             // An empty file still gives a table, and a lookup in it returns an empty string.
             return LanguageFile::Load("Languages/Strings_English")->GetValue("world_1_name", "text") == "";
         }},
        {"an empty level table", "LevelsData.txt", "\n", "", ": has no [Level_1]",
         [] { return LevelDataParser::ParseLevelData("LevelsData").empty(); }},
        {"a scene with a size that is no number", "Scenes/Loading.json",
         ShippedWith("Scenes/Loading.json", "\"orthographicSize\": 9.6", "\"orthographicSize\": \"wide\""),
         "Scenes/Loading", "Main Camera: field 'orthographicSize'",
         [this] {
             // The build still succeeds and the camera exists, although its size could not be
             // read.
             return SceneLoading::Build(*runtime_, "Loading") && runtime_->Find("LoadingScene") &&
                    runtime_->Find("Main Camera");
         }},
        {"a sprite that is no picture", "Sprites/character_arm.svg", std::string("\x89PNG\r\n\x1a\n garbage"),
         "", "not a readable image",
         [] {
             // LoadManifest reports failure because of the one bad picture, yet the other sprites
             // can still be found.
             SpriteLibrary sprites;
             return !sprites.LoadManifest() && !sprites.Find("character_arm") &&
                    sprites.Find("character_body");
         }},
        {"a sound that is no sound", "Audio/snd_button.wav", "RIFF....WAVEjunk", "", "cannot read",
         [] {
             // Here the load itself still yields a library; only the unreadable clip is missing
             // from it.
             auto library = AudioClipLibrary::Load("AudioLibrary");
             return library && library->Find("snd_win") && !library->Find("snd_button");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Without this the overlay of the case before would still be in place and add its own
        // error.
        Fresh();
        const std::string path = Overlay(c.file, c.text);
        // Templates and scenes are named in errors by their asset name; the other files by their
        // full path on disk.
        const std::string named = c.named.empty() ? path : c.named;
        LogCapture log;
        // The fault count belongs to the process and grows from case to case, so only the change
        // since this point means anything.
        const int faults = ContentLoad::Faults();
        EXPECT_TRUE(c.loadRest());
        // A line counts only if it is an error and holds both the name and the place. Exactly one
        // is wanted, so a fault reported twice fails as well.
        std::vector<std::string> naming;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.find(named) != std::string::npos &&
                line.text.find(c.where) != std::string::npos)
                naming.push_back(line.text);
        // The whole log is gathered for the failure message, to show what was said in place of the
        // expected line.
        std::string all;
        for (const LogLine& line : log.Lines())
            all += std::string(LogLevelName(line.level)) + ": " + line.text + "\n";
        EXPECT_EQ(naming.size(), 1u) << "errors naming " << named << " and '" << c.where << "' among:\n"
                                     << all;
        // The check asks for more faults, not for exactly one more, so a loader may count a single
        // damage more than once.
        EXPECT_GT(ContentLoad::Faults(), faults);
    }
}

// The shipped files, read the same way, give no error at all: the checks above are not noise.
TEST_F(DamagedAssets, TheShippedFilesLoadWithoutAnError) {
    LogCapture log;
    // No overlay file is written in this test, so the overlay folder is empty and the loaders fall
    // through to the shipped files.
    const int faults = ContentLoad::Faults();
    // The full count guards the cases above: a table cut off at a bad section would give fewer
    // than 60 levels.
    EXPECT_EQ(LevelDataParser::ParseLevelData("LevelsData").size(), 60u);
    EXPECT_FALSE(LevelDataParser::ParseLevelData("RocketLevelsData").empty());
    EXPECT_EQ(WorldDataParser::ParseWorldData("WorldsData").size(), 3u);
    EXPECT_FALSE(WorldDataParser::ParseWorldData("RocketWorldsData").empty());
    for (const char* language :
         {"English", "Chinese", "German", "Portuguese", "Spanish", "Japanese", "Russian", "Polish", "French"})
        EXPECT_FALSE(
            LanguageFile::Load(std::string("Languages/Strings_") + language)->SectionNames().empty());
    EXPECT_TRUE(Templates::Instantiate("Levels/Level1"));
    EXPECT_TRUE(SceneLoading::Build(*runtime_, "Loading"));
    EXPECT_TRUE(SpriteLibrary().LoadManifest());
    EXPECT_TRUE(AudioClipLibrary::Load("AudioLibrary"));
    // Only errors are refused here; a warning or an information line may appear.
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_EQ(ContentLoad::Faults(), faults);
}

}  // namespace
