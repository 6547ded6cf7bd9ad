/*
 * Drives SaveTool::Run in process, with string streams in place of standard input, output and
 * error, so that exit codes and messages can be compared exactly. A test plants files in the
 * fixture's fresh data folder, calls Run with the arguments that would follow the program name,
 * then checks the Result and what is left on disk. Exit code 0 means success, 1 a file, folder or
 * key that could not be used, and 2 a wrong call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "profile/DES.h"
#include "profile/EncryptedFile.h"
#include "profile/SaveTool.h"
#include "tests/profile/HandMadeProfile.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {
struct Result {
    int code;
    std::string out, err;
};
}  // namespace

class SaveToolTest : public test::DataFolderFixture {
protected:
    Result Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, err;
        int code = SaveTool::Run(args, in, out, err);
        return {code, out.str(), err.str()};
    }
    // Compact and without a trailing newline, because ReadFile is later expected to give back
    // exactly this text.
    static const char* Progress() {
        return R"({"LevelsCompleted":[{"absoluteLevelId":1,"levelScore":3,"isLocked":false,"isAdWatched":false}]})";
    }
};

TEST_F(SaveToolTest, ShowPrintsEverySaveAsIndentedJson) {
    ASSERT_TRUE(DataFolder::WriteText("userPreferences.dat", test::kHandMadeProfileFile));
    ASSERT_TRUE(EncryptedFile::WriteFile("pgrs_1.bin", Progress()));
    Result r = Run({"show", "--data-dir", dir_});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("== userPreferences.dat ==\n{\n  \"music\": false,\n  \"sound\": true,\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"playerName\": \"Zoë\""), std::string::npos);
    EXPECT_NE(
        r.out.find("== pgrs_1.bin ==\n{\n  \"LevelsCompleted\": [\n    {\n      \"absoluteLevelId\": 1,"),
        std::string::npos);
    // An absent save shows up only in the listing: the exit code stays 0 and the error stream
    // stays empty.
    EXPECT_NE(r.out.find("== pgrs_2.bin ==\n(missing)\n"), std::string::npos);
}

TEST_F(SaveToolTest, DamagedFilesGiveOneLineErrorsAndAFailingExit) {
    ASSERT_TRUE(DataFolder::WriteText("userPreferences.dat", "not a container"));
    // This text decrypts properly under the progress key, so the failure comes one stage later
    // than the Base64 error of the profile, and with its own message.
    ASSERT_TRUE(DataFolder::WriteText("pgrs_2.bin", *DES::EncryptToBase64("not json", "Tqv3Wm8e")));
    Result r = Run({"show", "--data-dir", dir_});
    EXPECT_EQ(r.code, 1);
    // The comparison is exact, so it also fixes the order of the two errors and shows that the
    // absent pgrs_1.bin adds no line.
    EXPECT_EQ(r.err, "vantor-save: " + Path("userPreferences.dat") + ": the text is not valid Base64\n" +
                         "vantor-save: " + Path("pgrs_2.bin") + ": decrypted, but the content is not JSON\n");
    EXPECT_NE(r.out.find("== userPreferences.dat ==\n(unreadable)\n"), std::string::npos);

    Result d = Run({"decrypt", Path("userPreferences.dat")});
    EXPECT_EQ(d.code, 1);
    EXPECT_EQ(d.err, "vantor-save: " + Path("userPreferences.dat") + ": the text is not valid Base64\n");
    Result missing = Run({"show", "--data-dir", Path("nowhere")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "vantor-save: no data folder at " + Path("nowhere") + "\n");

    // A folder in a save's place opens as a stream, and reading it threw out of the tool.
    ASSERT_TRUE(DataFolder::Remove("userPreferences.dat"));
    std::filesystem::create_directory(Path("userPreferences.dat"));
    const std::string notOpened = "vantor-save: " + Path("userPreferences.dat") + ": cannot be opened\n";
    Result folder = Run({"show", "--data-dir", dir_});
    EXPECT_EQ(folder.code, 1);
    // rfind with position 0 is a prefix test. The whole text cannot be compared here because
    // pgrs_2.bin is still damaged and adds its own line; decrypt below reads one file, so there it
    // can.
    EXPECT_EQ(folder.err.rfind(notOpened, 0), 0u) << folder.err;
    Result folderDecrypt = Run({"decrypt", Path("userPreferences.dat")});
    EXPECT_EQ(folderDecrypt.code, 1);
    EXPECT_EQ(folderDecrypt.err, notOpened);
}

TEST_F(SaveToolTest, DecryptAndEncryptPickTheKeyByFileName) {
    ASSERT_TRUE(DataFolder::WriteText("userPreferences.dat", test::kHandMadeProfileFile));
    Result d = Run({"decrypt", Path("userPreferences.dat")});
    EXPECT_EQ(d.code, 0) << d.err;
    EXPECT_EQ(d.out, std::string(test::kHandMadeProfileJson) + "\n");

    // Its output fed back in gives the very same file.
    Result e = Run({"encrypt", Path("copy/userPreferences.dat")}, d.out);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(DataFolder::ReadText("userPreferences.dat"),
              std::optional<std::string>(test::kHandMadeProfileFile));
    std::ifstream copy(Path("copy/userPreferences.dat"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), test::kHandMadeProfileFile);

    ASSERT_EQ(Run({"encrypt", Path("pgrs_2.bin")}, Progress()).code, 0);
    EXPECT_EQ(EncryptedFile::ReadFile("pgrs_2.bin"), std::optional<std::string>(Progress()));
    EXPECT_EQ(DataFolder::Path(), dir_);  // the tool's write did not move the data folder
}

TEST_F(SaveToolTest, KeyOptionAndItsLimits) {
    const std::string other = Path("notes.txt");
    Result noKey = Run({"encrypt", other}, "plain words");
    EXPECT_EQ(noKey.code, 1);
    EXPECT_EQ(noKey.err, "vantor-save: cannot tell which key " + other +
                             " uses: the key follows from the name (userPreferences.dat, pgrs_N.bin); for "
                             "another name pass --key KEY\n");
    EXPECT_EQ(Run({"encrypt", other, "--key", "Abcdefgh"}, "plain words").code, 0);
    EXPECT_EQ(Run({"decrypt", other, "--key", "Abcdefgh"}).out, "plain words\n");
    // DES ignores the lowest bit of each key byte, so a wrong key must differ in a higher one. A
    // is 0x41 and Z is 0x5A, which makes this a truly different key.
    EXPECT_EQ(Run({"decrypt", other, "--key", "Zbcdefgh"}).code, 1);
    EXPECT_EQ(Run({"decrypt", other, "--key", "short"}).err, "vantor-save: the key must be 8 characters\n");

    // A known save name only takes JSON objects, so the game never has to set the file aside.
    Result bad = Run({"encrypt", Path("pgrs_1.bin")}, "oops");
    EXPECT_EQ(bad.code, 1);
    // The input is checked before anything is written, so a refusal leaves no file behind.
    EXPECT_FALSE(DataFolder::Exists("pgrs_1.bin"));
}

TEST_F(SaveToolTest, WrongUsageShowsHowToCallIt) {
    // In order: no command, an unknown command, a surplus argument, no file, an option without its
    // value, an unknown option, and two files where one is taken.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"explode"},
        {"show", "extra"},
        {"decrypt"},
        {"show", "--data-dir"},
        {"show", "--colour"},
        {"decrypt", "a", "b"},
    };
    for (const auto& args : cases) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: vantor-save show [--data-dir DIR]"), std::string::npos);
    }
}
