/*
 * Compares the shipped language tables with the strings the game uses. CollectAskedFor gathers
 * section names from the id list, the JSON assets, the world tables and literal look-ups in the
 * source code, and the first test requires each language table to define exactly that set. Other
 * tests compare the placeholders and markers of each translation with English and check that the
 * fonts have a glyph for each character. Tables are switched with ForceLanguage, so whatever is
 * needed from one must be copied before the next is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "localization/AdjustFontToLanguage.h"
#include "localization/GameLanguage.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/IniTable.h"
#include "platform/render/Renderer.h"
#include "platform/text/FontSet.h"

using namespace vk;
namespace fs = std::filesystem;

// The shipped tables, read through the controller exactly as the game reads them, held against
// every string id the game can ask for.
namespace {

const fs::path kAssets = VK_SOURCE_ASSETS_DIR;
// Built from kAssets, so it must stay below it. The assets path must not end in a slash: the
// parent of "src/assets" is "src", but the parent of "src/assets/" is "src/assets".
const fs::path kSourceRoot = kAssets.parent_path();

// The folders that hold game code (platform/ knows no strings).
const char* const kCodeFolders[] = {"core",      "levels",       "player",   "enemies", "props",
                                    "hud",       "menus",        "profile",  "skins",   "rewards",
                                    "lootboxes", "achievements", "ads",      "store",   "localization",
                                    "audio",     "analytics",    "devtools", "app"};

// A file that cannot be opened comes back as an empty string. For a JSON file that still surfaces,
// since empty text does not parse and is listed as a problem.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Section names that templates and scenes give the text components: every "sectionName" string
// and every "sectionNames" list, wherever it sits (component fields, "fields", overrides).
void CollectTemplateSections(const nlohmann::json& node, const std::string& where,
                             std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // emplace keeps the first entry for a name, so the place reported is where the name
            // was first met.
            if (it.key() == "sectionName" && it->is_string()) out.emplace(it->get<std::string>(), where);
            if (it.key() == "sectionNames" && it->is_array())
                for (const auto& name : *it)
                    if (name.is_string()) out.emplace(name.get<std::string>(), where);
            // Descends into each member, matched or not. Strings and numbers are neither object
            // nor array, so the recursion ends there.
            CollectTemplateSections(*it, where, out);
        }
    } else if (node.is_array()) {
        for (const auto& child : node) CollectTemplateSections(child, where, out);
    }
}

// Every section the game asks for, with where it is asked for (for the failure messages).
struct AskedFor {
    // Maps a section name to the first place that asks for it.
    std::map<std::string, std::string> sections;
    // Problems are collected for the caller to report, because the ASSERT macros cannot be used in
    // a function that returns a value.
    std::vector<std::string> problems;
};

// Needs the resource roots to be set already, since the world tables are loaded through Resources;
// the fixture's SetUp does that.
AskedFor CollectAskedFor() {
    AskedFor asked;
    for (std::string_view id : StringIds::kAll) asked.sections.emplace(std::string(id), "StringIds.h");

    // Templates and scenes.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text = ReadFile(entry.path());
        // With exceptions turned off, a syntax error gives a discarded value, so one bad file is
        // noted and the scan goes on to the rest.
        auto json = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
        if (json.is_discarded()) {
            asked.problems.push_back("unreadable JSON: " + entry.path().string());
            continue;
        }
        CollectTemplateSections(json, fs::relative(entry.path(), kAssets).string(), asked.sections);
    }

    // World names, through the world tables.
    for (const char* worlds : {"WorldsData", "RocketWorldsData"}) {
        auto text = Resources::LoadText(worlds);
        if (!text) {
            asked.problems.push_back(std::string("no world table ") + worlds);
            continue;
        }
        IniTable table = IniTable::Parse(*text);
        // Each section of a world table is one world, and its worldName is itself a section name
        // in the language tables. An empty one would be entered as "" and stopped by the check for
        // empty names in the test.
        for (const std::string& section : table.SectionNames())
            asked.sections.emplace(table.GetString(section, "worldName"), worlds);
    }

    // Code: look-ups written with a literal id count as asked for.
    static const std::regex literalLookUp(R"((?:GetString\w*|GetRichString)\s*\(\s*"([^"]*)\")");
    for (const char* folder : kCodeFolders) {
        fs::path dir = kSourceRoot / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (entry.path().filename() == "StringIds.h") continue;
            std::string text = ReadFile(entry.path());
            std::string where = fs::relative(entry.path(), kSourceRoot).string();
            // The iterator points into text, so text has to stay alive and unchanged for the whole
            // loop. Group 1 is the id without its quotes.
            for (std::sregex_iterator m(text.begin(), text.end(), literalLookUp), end; m != end; ++m)
                asked.sections.emplace((*m)[1].str(), where);
        }
    }
    return asked;
}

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

// The code points of a UTF-8 text; a malformed byte comes out as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The number of bytes that follow the lead byte, read from its high bits. 0xC4 shifted
        // right by 5 is 6, so one more byte follows. A continuation byte standing alone fits no
        // pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text: a lead byte at index 1 of 3 that
        // needs two more gives 1 + 2 >= 3. This keeps the reads of text[i + k] below within range.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For C4 99 that leaves 4, and (4 << 6) | 0x19 gives U+0119, the
        // letter ę.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : char32_t(0xFFFD));
        // After a bad sequence the scan moves on by one byte only, so a valid character right
        // behind the broken lead byte is still decoded.
        i += static_cast<size_t>(ok ? extra + 1 : 1);
    }
    return out;
}

// What a translation must carry over from English: the placeholders and the markers.
std::string Shape(const std::string& text) {
    static const std::regex marks(R"(\{\d+\}|#|\^|<br>)");
    std::string shape;
    // Joins the marks in the order they occur, so "Level^{0}#done" gives "^{0}#". Order counts: a
    // translation that swaps {0} and {1} has a different shape from its source.
    for (std::sregex_iterator it(text.begin(), text.end(), marks), end; it != end; ++it) shape += it->str();
    return shape;
}

}  // namespace

TEST_F(LanguageTablesTest, EveryTableDefinesExactlyWhatTheGameAsksFor) {
    AskedFor asked = CollectAskedFor();
    for (const std::string& problem : asked.problems) ADD_FAILURE() << problem;
    // A set drops duplicates, so it is smaller than the list as soon as one id occurs twice.
    ASSERT_EQ(std::set<std::string_view>(StringIds::kAll.begin(), StringIds::kAll.end()).size(),
              StringIds::kAll.size())
        << "an id is listed twice";
    // The message is evaluated only on failure, when the "" key exists, so indexing the map there
    // adds no entry.
    ASSERT_EQ(asked.sections.count(""), 0u) << "an empty section name is asked for in " << asked.sections[""];

    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    for (SystemLanguage language : GameLanguage::availableLanguages()) {
        SCOPED_TRACE(SystemLanguageName(language));
        ASSERT_TRUE(Resources::Exists(std::string("Languages/Strings_") + SystemLanguageName(language)));
        lc->ForceLanguage(language);
        const auto& sections = lc->languageFile()->SectionNames();
        std::set<std::string> defined(sections.begin(), sections.end());
        // The comparison runs both ways. A new string therefore needs an entry in each language
        // table, and one that is no longer asked for has to leave them all.
        for (const auto& [name, where] : asked.sections)
            EXPECT_TRUE(defined.count(name)) << "missing " << name << " (asked for in " << where << ")";
        for (const auto& name : defined)
            EXPECT_TRUE(asked.sections.count(name)) << "never asked for: " << name;

        // Starts after ForceLanguage, which logs the language it switches to. From here on a
        // captured line means a look-up went wrong.
        LogCapture log;
        for (const auto& [name, where] : asked.sections)
            EXPECT_FALSE(lc->GetStringWithNewLinesAndSpaces(name).empty()) << name;
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << "logged: " << line.text;
    }
}

TEST_F(LanguageTablesTest, TranslationsKeepPlaceholdersAndMarkersAndAreNotEnglishCopies) {
    Runtime runtime;
    LanguageController* lc = LanguageController::instance();
    lc->ForceLanguage(SystemLanguage::English);
    std::map<std::string, std::string> english;
    // The English texts are copied out first, because the loop below replaces the loaded table.
    for (const std::string& id : lc->languageFile()->SectionNames()) english[id] = lc->GetString(id);
    ASSERT_FALSE(english.empty());

    for (SystemLanguage language : GameLanguage::availableLanguages()) {
        if (language == SystemLanguage::English) continue;
        SCOPED_TRACE(SystemLanguageName(language));
        lc->ForceLanguage(language);
        // The limit uses integer division: with 200 strings it is 50, so at most 49 may read the
        // same as in English.
        size_t sameAsEnglish = 0;
        for (const auto& [id, source] : english) {
            std::string text = lc->GetString(id);
            EXPECT_EQ(Shape(text), Shape(source)) << id << ": " << text;
            if (text == source) ++sameAsEnglish;
        }
        // A word or two is the same in several languages ("OK"); a table copied from English and
        // left untranslated is not.
        EXPECT_LT(sameAsEnglish, english.size() / 4) << sameAsEnglish << " strings read as in English";
    }
}

// Has a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one, and
// this test needs no fixture.
TEST(LanguageTablesScanTest, TemplateSectionsAreFoundWhereverTheySit) {
    auto json = nlohmann::json::parse(R"({
        "components": [{"type": "GetTranslatedText", "sectionName": "a"}],
        "children": [
          {"components": [{"type": "GetSeveralTranslatedTexts", "fields": {"sectionNames": ["b", "c"]}}]},
          {"template": "Prefabs/X", "overrides": {"Label/GetRawTranslatedText": {"sectionName": "d"}}}
        ]})");
    std::map<std::string, std::string> found;
    CollectTemplateSections(json, "t", found);
    std::set<std::string> names;
    for (const auto& [name, where] : found) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c", "d"}));
}

TEST_F(LanguageTablesTest, EveryStringIsDrawnByTheGamesFonts) {
    Runtime runtime;
    FontSet& fonts = Renderer::Of(runtime).text().fonts();
    if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    LanguageController* lc = LanguageController::instance();
    // Left with its default font fields and attached to no object; it serves just to answer which
    // font a language gets.
    const AdjustFontToLanguage fontByLanguage;
    for (SystemLanguage language : GameLanguage::availableLanguages()) {
        SCOPED_TRACE(SystemLanguageName(language));
        lc->ForceLanguage(language);
        // In the usual chain, and in the font labels take for this language.
        const std::string* languageFont = fontByLanguage.FontFor(language);
        ASSERT_NE(languageFont, nullptr);
        for (const std::string& font : {std::string(), *languageFont}) {
            for (const std::string& id : lc->languageFile()->SectionNames()) {
                // The markers are turned first, so the glyph check sees the text as it is drawn,
                // without # or ^.
                std::string text = lc->GetStringWithNewLinesAndSpaces(id);
                for (char32_t cp : CodePoints(text)) {
                    // Line breaks, such as those made from #, move the text to a new line and need
                    // no glyph.
                    if (cp == U'\n') continue;
                    EXPECT_NE(cp, char32_t(0xFFFD)) << id << ": not UTF-8";
                    EXPECT_TRUE(fonts.HasGlyph(cp, font))
                        << id << ": no glyph for U+" << std::hex << std::uppercase
                        << static_cast<unsigned>(cp) << " in \"" << text << "\" (font \"" << font << "\")";
                }
            }
        }
    }
}
