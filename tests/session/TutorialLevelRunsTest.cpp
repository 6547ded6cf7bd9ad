// The levels that open with a tutorial, played for real with it (--tutorials): the tutorial holds
// the level until its OK is tapped, and once it has been read the level's recorded winning run
// still wins with three stars, so reading a tutorial never changes the level under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelDataParser.h"
#include "platform/core/Resources.h"
#include "platform/data/Templates.h"
#include "session/HeadlessLevelRun.h"
#include "tests/session/LevelRunSupport.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

// Takes the tutorial entries from the game room's scene and plays the level of each one twice:
// once with a tap on OK put ahead of the recorded presses, once with the recording alone.
// TutorialLevels finds the levels, WithLine writes a script for each run, and the printed line
// must then be a three-star win or an undecided result. All the runs are started before the first
// is waited for, so each is kept together with its level, its script and the result it should
// have.
struct TutorialLevel {
    GameMode mode;
    int absoluteLevelId;
    std::string tutorial;
};

// The game room's tutorials, each with the catalogue number of its level.
std::vector<TutorialLevel> TutorialLevels() {
    // Both tables and the scene are read with the shipped assets as the only root, so the old
    // roots go back only after the last of them.
    std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    const std::vector<LevelData> standard = LevelDataParser::ParseLevelData("LevelsData");
    const std::vector<LevelData> rocket = LevelDataParser::ParseLevelData("RocketLevelsData");
    std::vector<TutorialLevel> out;
    // If the scene cannot be loaded the list stays empty, and the test reports that through its
    // check for an empty list.
    if (auto scene = Templates::Load("Scenes/GameRoom")) {
        // The empty-array defaults let objects without components, and components without
        // tutorials, drop out of the loops instead of raising an error.
        for (const auto& object : scene->json["objects"])
            for (const auto& component : object.value("components", nlohmann::json::array()))
                for (const auto& t : component.value("tutorials", nlohmann::json::array())) {
                    const auto mode = static_cast<GameMode>(t.value("gameMode", 0));
                    // The scene names a level by its world and its number in that world, while
                    // scripts and runs use absoluteLevelId, so the matching catalogue is searched
                    // for the pair. An entry that matches no level adds nothing.
                    const int world = t.value("worldId", 0), level = t.value("levelId", 0);
                    for (const LevelData& d : mode == GameMode::Rocket ? rocket : standard)
                        if (d.worldId == world && d.levelId == level)
                            out.push_back({mode, d.absoluteLevelId, t.value("tutorialObject", "")});
                }
    }
    Resources::SetRoots(previous);
    return out;
}

std::string RecordedRun(const TutorialLevel& t) {
    const std::string name =
        (t.mode == GameMode::Rocket ? "LevelRocket" : "Level") + std::to_string(t.absoluteLevelId);
    return std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/" + name + ".txt";
}

// Nothing is put between the two parts, so a line passed in must bring its own newline; an empty
// one gives a plain copy of the recording.
std::string WithLine(const std::string& first, const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::ostringstream text;
    text << first << in.rdbuf();
    const fs::path out = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(out) << text.str();
    return out.string();
}

TEST(TutorialLevelRuns, ATutorialHoldsItsLevelUntilOKAndTheRecordedRunThenStillWinsWithThreeStars) {
    const std::vector<TutorialLevel> levels = TutorialLevels();
    ASSERT_FALSE(levels.empty());
    // The level pointer refers into the list of levels, which must not change while runs are held.
    // The future makes this type move-only, which is why it is moved into the vector.
    struct Started {
        const TutorialLevel* level;
        bool okTapped;
        std::string script;
        std::future<test::LevelRunResult> run;
    };
    std::vector<Started> runs;
    for (const TutorialLevel& t : levels) {
        const std::string recorded = RecordedRun(t);
        ASSERT_TRUE(fs::exists(recorded)) << recorded;
        const std::string tag = std::string(GameModeName(t.mode)) + std::to_string(t.absoluteLevelId);
        // OK at 1 s: the panel has gone before the run's first press, as the information panel has.
        for (bool okTapped : {false, true}) {
            // The file name carries the mode, the level and the kind of run, because the scripts
            // of all the runs exist at the same time.
            Started s{&t,
                      okTapped,
                      WithLine(okTapped ? "1.0 tap OKButton\n" : "", recorded,
                               "vk-tutorial-run-" + tag + (okTapped ? "-ok" : "-held") + ".txt"),
                      {}};
            test::LevelRunRequest r;
            r.mode = t.mode == GameMode::Rocket ? "rocket" : "standard";
            r.level = t.absoluteLevelId;
            r.script = s.script;
            // Both runs show the tutorial; the tap is the only difference between them, so a
            // different ending can be put down to it.
            r.tutorials = true;
            r.tag = "tutorial-" + std::string(okTapped ? "ok" : "held");
            s.run = std::async(std::launch::async, test::PlayLevelRun, r);
            runs.push_back(std::move(s));
        }
    }
    for (Started& s : runs) {
        SCOPED_TRACE(s.level->tutorial + (s.okTapped ? ", OK tapped" : ", OK never tapped"));
        const test::LevelRunResult run = s.run.get();
        // The run is over once get() has returned, so its script can go. The shot count below is
        // therefore taken from the recording and not from this copy.
        fs::remove(s.script);
        // The held run has the same recorded presses in its script, yet they must leave the level
        // undecided.
        const std::string expected =
            s.okTapped ? HeadlessLevelRun::ResultLine(
                             s.level->mode, s.level->absoluteLevelId,
                             {LevelResult::Outcome::Win, 3, test::ShotsInScript(RecordedRun(*s.level))})
                       : HeadlessLevelRun::UndecidedLine(s.level->mode, s.level->absoluteLevelId, 0);
        EXPECT_EQ(run.output, expected + "\n");
    }
}

}  // namespace
