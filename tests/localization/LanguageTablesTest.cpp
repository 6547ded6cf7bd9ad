#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "localization/GameLanguage.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/IniTable.h"

using namespace vk;

// The shipped tables, read through the controller exactly as the game reads them.
namespace {

struct LanguageTablesTest : ::testing::Test {
    void SetUp() override {
        SingletonRegistry::ResetAll();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        Device::OverrideSystemLanguage("English");
    }
    void TearDown() override {
        Device::ResetOverrides();
        SingletonRegistry::ResetAll();
    }
};

std::set<std::string> Ids() { return {StringIds::kAll.begin(), StringIds::kAll.end()}; }

// What a translation must carry over from English: the placeholders and the markers.
std::string Shape(const std::string& text) {
    static const std::regex marks(R"(\{\d+\}|#|\^|<br>)");
    std::string shape;
    for (std::sregex_iterator it(text.begin(), text.end(), marks), end; it != end; ++it) shape += it->str();
    return shape;
}

}  // namespace

TEST_F(LanguageTablesTest, EveryTableDefinesExactlyTheGamesStrings) {
    ASSERT_EQ(Ids().size(), StringIds::kAll.size()) << "an id is listed twice";
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    for (SystemLanguage language : GameLanguage::availableLanguages()) {
        SCOPED_TRACE(SystemLanguageName(language));
        lc->ForceLanguage(language);
        ASSERT_TRUE(Resources::Exists(std::string("Languages/Strings_") + SystemLanguageName(language)));
        const auto& sections = lc->languageFile()->SectionNames();
        std::set<std::string> defined(sections.begin(), sections.end());
        for (const auto& id : Ids()) EXPECT_TRUE(defined.count(id)) << "missing " << id;
        for (const auto& name : defined) EXPECT_TRUE(Ids().count(name)) << "never asked for: " << name;

        LogCapture log;
        for (std::string_view id : StringIds::kAll) {
            std::string text = lc->GetStringWithNewLinesAndSpaces(std::string(id));
            EXPECT_FALSE(text.empty()) << id;
        }
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << "logged: " << line.text;
    }
}

TEST_F(LanguageTablesTest, TranslationsKeepPlaceholdersAndMarkersAndAreNotEnglishCopies) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    lc->ForceLanguage(SystemLanguage::English);
    std::map<std::string, std::string> english;
    for (std::string_view id : StringIds::kAll) english[std::string(id)] = lc->GetString(std::string(id));

    for (SystemLanguage language : GameLanguage::availableLanguages()) {
        if (language == SystemLanguage::English) continue;
        SCOPED_TRACE(SystemLanguageName(language));
        lc->ForceLanguage(language);
        size_t sameAsEnglish = 0;
        for (const auto& [id, source] : english) {
            std::string text = lc->GetString(id);
            EXPECT_EQ(Shape(text), Shape(source)) << id << ": " << text;
            if (text == source) ++sameAsEnglish;
        }
        // A few words are the same in several languages ("OK", "Options"); a table copied from
        // English and left untranslated is not.
        EXPECT_LT(sameAsEnglish, english.size() / 4) << sameAsEnglish << " strings read as in English";
    }
}

TEST_F(LanguageTablesTest, EveryWorldNameIsAStringId) {
    for (const char* worlds : {"WorldsData", "RocketWorldsData"}) {
        SCOPED_TRACE(worlds);
        auto text = Resources::LoadText(worlds);
        ASSERT_TRUE(text);
        IniTable table = IniTable::Parse(*text);
        ASSERT_FALSE(table.SectionNames().empty());
        for (const std::string& section : table.SectionNames()) {
            std::string name = table.GetString(section, "worldName");
            EXPECT_TRUE(Ids().count(name)) << section << " names " << name;
        }
    }
}
