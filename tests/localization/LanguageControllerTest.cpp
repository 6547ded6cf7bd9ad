/*
 * Tests how LanguageController picks a language table, looks strings up in it and reports failures
 * in the log. The fixture writes tiny tables into a temporary folder, makes that folder the
 * resource root and sets the device to English, so a test can start a Runtime and ask for the
 * controller at once. The "which" section holds the name of its own table, which shows what was
 * really loaded. Singletons, device overrides and resource roots are process-wide, so they are
 * reset around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "localization/GameLanguage.h"
#include "localization/LanguageController.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/TempFolder.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

// Polish for "the language in which we display texts"; the log line expected on a language switch
// is this prefix followed by the table's name.
const char* const kLanguageLine = "Język w którym wyświetlamy teksty: ";

// Small language tables in a resource root of their own; "which" names the table that answered.
struct LanguageControllerTest : ::testing::Test {
    // Must stay declared above root, because members are initialised in declaration order and root
    // is read from temp.path().
    test::TempFolder temp{"vk-l10n"};
    const fs::path root = temp.path();

    void SetUp() override {
        SingletonRegistry::ResetAll();
        fs::create_directories(root / "Languages");
        // "x" has a text key with no value and "no_text" has no text key; the look-ups are
        // expected to report both as missing.
        WriteTable("English",
                   "[which]\ntext = English\n"
                   "[greeting]\ntext = Hello#World^!\n"
                   "[rich]\ntext = a<br>b#c^d\n"
                   "[x]\ntext=\n"
                   "[no_text]\nvalue = here\n");
        WriteTable("Chinese", "[which]\ntext = Chinese\n");
        WriteTable("Polish", "[which]\ntext = Polish\n");
        Resources::SetRoots({root.string()});
        Device::OverrideSystemLanguage("English");
    }
    void TearDown() override {
        Device::ResetOverrides();
        SingletonRegistry::ResetAll();
        // The roots outlive the fixture, so they are pointed back at the source assets before the
        // temporary folder disappears.
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    }
    void WriteTable(const std::string& language, const std::string& text) {
        // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes
        // at the end of the statement, so the table is complete on disk when the controller reads
        // it.
        std::ofstream(root / "Languages" / ("Strings_" + language + ".txt"), std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(LanguageControllerTest, LookUpsTurnOnlyTheirOwnMarkers) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    struct Case {
        const char* lookUp;
        // A pointer to member lets one loop run each kind of look-up; a new one fits here if it
        // takes a section name and returns a string.
        std::string (LanguageController::*call)(const std::string&);
        const char* section;
        // # and ^ are turned by separate look-ups, and GetRichString turns just <br>. So
        // "a<br>b#c^d" becomes "a\nb#c^d" through GetRichString but "a<br>b\nc^d" through
        // GetStringWithNewLines.
        std::string expected;
    } cases[] = {
        {"GetString", &LanguageController::GetString, "greeting", "Hello#World^!"},
        {"GetStringWithNewLines", &LanguageController::GetStringWithNewLines, "greeting", "Hello\nWorld^!"},
        {"GetStringWithSpaces", &LanguageController::GetStringWithSpaces, "greeting", "Hello#World !"},
        {"GetStringWithNewLinesAndSpaces", &LanguageController::GetStringWithNewLinesAndSpaces, "greeting",
         "Hello\nWorld !"},
        {"GetRichString", &LanguageController::GetRichString, "greeting", "Hello#World^!"},
        {"GetRichString", &LanguageController::GetRichString, "rich", "a\nb#c^d"},
        {"GetStringWithNewLines", &LanguageController::GetStringWithNewLines, "rich", "a<br>b\nc^d"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lookUp) + " " + c.section);
        EXPECT_EQ((lc->*c.call)(c.section), c.expected);
    }
    EXPECT_TRUE(log.Lines().empty()) << "found strings log nothing";
}

TEST_F(LanguageControllerTest, MissingStringsAreLoggedAndReturnedEmpty) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    LogCapture log;
    EXPECT_EQ(lc->GetString("x"), "") << "text= has an empty value";
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "MISSING LANG: sectionName=x -> "}}));
    log.Clear();
    EXPECT_EQ(lc->GetString("nowhere"), "");
    EXPECT_EQ(lc->GetString("no_text"), "") << "only the key text is a string";
    EXPECT_EQ(lc->GetStringWithNewLinesAndSpaces("nowhere"), "");
    // Two, because GetString and GetStringWithNewLinesAndSpaces each asked for "nowhere" once
    // after the Clear: a look-up built on another must not log the same miss twice.
    EXPECT_EQ(log.Count("MISSING LANG: sectionName=nowhere -> "), 2);
    EXPECT_EQ(log.Count("MISSING LANG: sectionName=no_text -> "), 1);
}

TEST_F(LanguageControllerTest, ClosedTableFailsEveryLookUpWithTheGetStringMessage) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    lc->CloseCurrentLanguageFile();
    EXPECT_EQ(lc->languageFile(), nullptr);
    LogCapture log;
    EXPECT_EQ(lc->GetString("greeting"), "");
    EXPECT_EQ(lc->GetStringWithNewLines("greeting"), "");
    EXPECT_EQ(lc->GetRichString("greeting"), "");
    // One message for each of the three look-ups. Count ignores the level, so the next check looks
    // for Error, and the total of three lines rules out extra messages.
    EXPECT_EQ(log.Count("Error occurred while geting localized string"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error occurred while geting localized string"));
    EXPECT_EQ(log.Lines().size(), 3u) << "no MISSING LANG on top of the failure";
    lc->Initialize();
    EXPECT_EQ(lc->GetString("which"), "English") << "Initialize loads the table again";
}

TEST_F(LanguageControllerTest, DeviceLanguageChoosesTheTable) {
    struct Case {
        const char* device;
        SystemLanguage language;
        // Does triple duty: the expected language name, the text of the table's "which" section
        // and the end of the logged language line. Italian and Klingon both expect English, one a
        // known language outside the supported list, the other no known language at all.
        const char* table;
    } cases[] = {
        {"ChineseTraditional", SystemLanguage::Chinese, "Chinese"},
        {"ChineseSimplified", SystemLanguage::Chinese, "Chinese"},
        {"Chinese", SystemLanguage::Chinese, "Chinese"},
        {"Polish", SystemLanguage::Polish, "Polish"},
        {"Italian", SystemLanguage::English, "English"},
        {"Klingon", SystemLanguage::English, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Drops the controller of the previous pass, so that the next one chooses its table from
        // the new override.
        SingletonRegistry::ResetAll();
        Device::OverrideSystemLanguage(c.device);
        // Capturing begins before the Runtime exists, because the language line is logged while
        // the controller starts up.
        LogCapture log;
        Runtime runtime;
        LanguageController* lc = LanguageController::instance();
        EXPECT_EQ(lc->GetSystemLanguage(), c.language);
        EXPECT_EQ(lc->GetSystemLanguageAsInt(), static_cast<int>(c.language));
        EXPECT_EQ(lc->GetSystemLanguageAsString(), c.table);
        EXPECT_EQ(GameLanguage::currentDeviceLanguageSystem, c.language);
        EXPECT_EQ(lc->GetString("which"), c.table);
        EXPECT_TRUE(log.Contains(LogLevel::Info, kLanguageLine + std::string(c.table)));
    }
    SingletonRegistry::ResetAll();
}

TEST_F(LanguageControllerTest, ForceLanguageSwitchesOnlyToTheNine) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    LogCapture log;
    lc->ForceLanguage(SystemLanguage::Polish);
    EXPECT_EQ(lc->GetSystemLanguage(), SystemLanguage::Polish);
    // Pins the number itself. A comparison with the enum's own cast, as in the device language
    // test, would not notice the enum being renumbered.
    EXPECT_EQ(lc->GetSystemLanguageAsInt(), 27);
    EXPECT_EQ(lc->GetString("which"), "Polish");
    EXPECT_TRUE(log.Contains(LogLevel::Info, kLanguageLine + std::string("Polish")));

    // The device's Chinese variants are folded before the list is consulted; a forced one is not.
    for (SystemLanguage refused :
         {SystemLanguage::Italian, SystemLanguage::ChineseTraditional, SystemLanguage::Unknown}) {
        SCOPED_TRACE(SystemLanguageName(refused));
        const LanguageFile* before = lc->languageFile();
        // Removes the lines of earlier switches, so the exact comparison below sees nothing but
        // the refusal, which is Polish for "the game does not support this language".
        log.Clear();
        lc->ForceLanguage(refused);
        EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "GRA NIE WSPIERA TEGO JEZYKA"}}));
        EXPECT_EQ(lc->GetSystemLanguage(), SystemLanguage::Polish);
        EXPECT_EQ(lc->GetSystemLanguageAsString(), "Polish");
        EXPECT_EQ(lc->languageFile(), before) << "the loaded table stays";
    }
}

TEST_F(LanguageControllerTest, InitializeFollowsTheDeviceAgain) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    lc->ForceLanguage(SystemLanguage::Chinese);
    // The override alone changes nothing in a running controller. Initialize reads the device
    // again and drops the forced Chinese in favour of Polish.
    Device::OverrideSystemLanguage("Polish");
    EXPECT_EQ(lc->GetString("which"), "Chinese") << "nothing changes until asked";
    lc->Initialize();
    EXPECT_EQ(lc->GetSystemLanguage(), SystemLanguage::Polish);
    EXPECT_EQ(lc->GetString("which"), "Polish");
}

TEST_F(LanguageControllerTest, MissingTableIsEmptyNotAFailure) {
    Device::OverrideSystemLanguage("French");  // supported, but this root has no French table
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    EXPECT_EQ(lc->GetSystemLanguageAsString(), "French");
    // A missing table still yields a file object, just one without strings. That is why the
    // look-up gives the ordinary missing-string warning and not the error expected after
    // CloseCurrentLanguageFile.
    ASSERT_NE(lc->languageFile(), nullptr);
    LogCapture log;
    EXPECT_EQ(lc->GetString("which"), "");
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Warning, "MISSING LANG: sectionName=which -> "}}));
}
