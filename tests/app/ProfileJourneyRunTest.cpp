// A player's profile carried through one run of the game after another on its own data folder (a
// small tmpfs in a mount namespace of its own): a fresh start; the profile then damaged in one
// field (coins as a string) over a played record; level 1 won; level 2 won while the disk refuses
// every write (full, or read-only); and a start once the disk is mended. At each step every field
// the player had is still theirs: only what the step itself changes differs. Skipped where the
// system allows no private mount.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Resources.h"
#include "profile/DES.h"
#include "profile/StorageSettings.h"
#include "tests/profile/HandMadeProfile.h"
#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace vk;
using test::FileText;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The keys of the shipped storage settings, whatever roots the test process has.
StorageSettings ShippedKeys() {
    const std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    StorageSettings::Reload();
    StorageSettings keys = StorageSettings::Get();
    Resources::SetRoots(previous);
    StorageSettings::Reload();
    return keys;
}

// A save decrypted and parsed; an empty object (and a failure) when it is not one.
json Decrypted(const fs::path& file, const std::string& key) {
    std::string why;
    const auto text = DES::DecryptFromBase64(FileText(file), key, &why);
    EXPECT_TRUE(text) << file << ": " << why;
    json j = json::parse(text.value_or(""), nullptr, false);
    EXPECT_TRUE(j.is_object()) << file;
    return j.is_object() ? j : json::object();
}

// Every field of `was` holds the same value in `now`, but those named in `changed`.
void ExpectSameFields(const json& was, const json& now, const std::set<std::string>& changed) {
    for (const auto& [field, value] : was.items()) {
        if (changed.count(field)) continue;
        ASSERT_TRUE(now.contains(field)) << field;
        EXPECT_EQ(now[field], value) << field;
    }
}

int LevelScore(const json& progress, int level) {
    for (const json& entry : progress.value("LevelsCompleted", json::array()))
        if (entry.value("absoluteLevelId", 0) == level) return entry.value("levelScore", -1);
    return -1;
}

}  // namespace

TEST(ProfileJourneyRun, EveryFieldOutlivesADamagedSaveAWonLevelAndASaveTheDiskRefuses) {
    struct Spoil {
        const char* name;
        const char* spoil;  // shell lines that make "$D" refuse writes
        const char* mend;   // and take that back
        const char* reason;
    };
    const Spoil spoils[] = {
        {"full disk", "dd if=/dev/zero of=\"$D/filler\" bs=1k count=1024 2>/dev/null || true",
         "rm -f \"$D/filler\"", "No space left on device"},
        {"read-only folder", "mount -o remount,ro \"$D\"", "mount -o remount,rw \"$D\"",
         "Read-only file system"},
    };
    const StorageSettings keys = ShippedKeys();
    ASSERT_FALSE(keys.profileKey.empty());
    const std::string profile = "userPreferences.dat", stars = "pgrs_1.bin";
    const json played = json::parse(test::kHandMadeProfileJson);
    json damaged = played;
    damaged["money"] = "12345";

    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.name);
        test::TempFolder temp("vk-profile-journey");
        const fs::path data = temp.path() / "data", out = temp.path() / "out",
                       script = temp.path() / "run.sh";
        fs::create_directories(data);
        fs::create_directories(out);
        const std::string damagedFile = *DES::EncryptToBase64(damaged.dump(), keys.profileKey);
        std::ofstream(temp.path() / "damaged.dat", std::ios::binary) << damagedFile;
        const std::string levels = std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/";

        // Each step keeps its output and a copy of the data folder in out/<step>.
        std::ofstream(script) << "D='" << data.string() << "'; O='" << out.string() << "'; G='"
                              << VK_VANTOR_EXE << "'\n"
                              << "step() { name=$1; shift; \"$G\" --headless --data-dir \"$D\" \"$@\" "
                                 ">\"$O/$name.txt\" 2>&1; echo \"status=$?\" >>\"$O/$name.txt\"; "
                                 "mkdir \"$O/$name\"; cp \"$D\"/*.dat* \"$D\"/*.bin \"$O/$name/\"; }\n"
                              << "mount --make-rprivate / 2>/dev/null\n"
                              << "mount -t tmpfs -o size=256k tmpfs \"$D\" || exit 77\n"
                              << "step fresh --seconds 2\n"
                              << "cp '" << (temp.path() / "damaged.dat").string() << "' \"$D/" << profile
                              << "\"\n"
                              << "step won --level 1 --exit-on-end --seconds 30 --script '" << levels
                              << "Level1.txt'\n"
                              << s.spoil
                              << "\n"
                              // The run goes on past the win: the notice comes on a frame after the
                              // save writer's failure, which --exit-on-end would not wait for.
                              << "step refused --level 2 --seconds 12 --script '" << levels << "Level2.txt'\n"
                              << s.mend << "\n"
                              << "step mended --seconds 2\n";
        const std::string unshare = ::getuid() == 0 ? "unshare -m" : "unshare -rm";
        const test::ProgramRun run = test::RunProgram(unshare + " sh '" + script.string() + "' 2>&1");
        if (run.status == 77 || run.out.rfind("unshare:", 0) == 0)
            GTEST_SKIP() << "no private tmpfs mount here";
        ASSERT_EQ(run.status, 0) << run.out;
        auto said = [&](const std::string& step) { return FileText(out / (step + ".txt")); };
        auto read = [&](const std::string& step, const std::string& file) {
            return Decrypted(out / step / file, file == profile ? keys.profileKey : keys.encryptedFileKey);
        };
        for (const char* step : {"fresh", "won", "refused", "mended"})
            ASSERT_NE(said(step).find("status=0"), std::string::npos) << step << "\n" << said(step);

        // The damaged field is named and keeps its default; the original is kept aside unchanged.
        const std::string won = said("won");
        EXPECT_NE(won.find("field money is not a number"), std::string::npos) << won;
        EXPECT_NE(won.find("outcome=win stars=3"), std::string::npos) << won;
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(out / "won"))
            if (entry.path().filename().string().rfind(profile + ".unreadable-", 0) == 0)
                aside = entry.path();
        ASSERT_FALSE(aside.empty()) << "a copy of the damaged profile is kept";
        EXPECT_EQ(FileText(aside), damagedFile);
        const json afterWin = read("won", profile);
        ExpectSameFields(played, afterWin, {"money", "completedGamesNumber", "levelsCompleted", "saveDate"});
        EXPECT_EQ(afterWin.value("money", -1), 500 + 300) << "the default coins and three stars' pay";
        EXPECT_EQ(afterWin.value("completedGamesNumber", -1), played["completedGamesNumber"].get<int>() + 1);
        EXPECT_EQ(afterWin.value("levelsCompleted", -1), played["levelsCompleted"].get<int>() + 1);
        EXPECT_EQ(LevelScore(read("won", stars), 1), 3);

        // The disk refuses the second win's saves: the game says why, tells the player, plays to the
        // end, and the files are as the first win left them.
        const std::string refused = said("refused");
        EXPECT_NE(refused.find("outcome=win stars=3"), std::string::npos) << refused;
        EXPECT_NE(refused.find(std::string(": ") + s.reason + "; the earlier file"), std::string::npos)
            << refused;
        EXPECT_NE(refused.find("Notice: PROGRESS COULD NOT BE SAVED"), std::string::npos) << refused;
        for (const std::string& file : {profile, stars, std::string("pgrs_2.bin")})
            EXPECT_EQ(FileText(out / "refused" / file), FileText(out / "won" / file)) << file;

        // Once the disk takes writes again the profile loads clean, every field as it was.
        const std::string mended = said("mended");
        EXPECT_EQ(mended.find("ERROR"), std::string::npos) << mended;
        ExpectSameFields(afterWin, read("mended", profile), {"gameRuns", "saveDate"});
        EXPECT_EQ(read("mended", profile).value("gameRuns", -1), played["gameRuns"].get<int>() + 1);
        EXPECT_EQ(LevelScore(read("mended", stars), 1), 3);
        EXPECT_EQ(FileText(out / "mended" / aside.filename()), damagedFile);
    }
}
