/*
 * Checks which font name a label's Text carries once AdjustFontToLanguage has woken beside it. A
 * test sets the device language, starts a Runtime, builds and activates a label, and reads
 * style.font straight away, with no frame ticked. DistinctFonts gives the four font fields
 * different names, so the resulting string tells which field was used. The last test builds its
 * label from a parsed template and relies on the component's own default fonts.
 */
#include <gtest/gtest.h>

#include "localization/AdjustFontToLanguage.h"
#include "localization/LanguageController.h"
#include "platform/core/Device.h"
#include "platform/core/Runtime.h"
#include "platform/data/Templates.h"
#include "platform/text/FontSet.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/localization/LanguageTestSupport.h"

using namespace vk;

namespace {

using AdjustFontToLanguageTest = test::LanguageRootFixture;

// A label configured while inactive, the way a template is, then woken.
Text* MakeLabel(Runtime& runtime, const std::string& designedFont,
                const std::function<void(AdjustFontToLanguage&)>& configure) {
    GameObject* label = runtime.CreateObject("Label");
    label->SetActive(false);
    label->AddComponent<RectTransform>();
    Text* text = label->AddComponent<Text>();
    text->style.font = designedFont;
    // The fields are filled in while the label is still inactive, so they are in place when
    // SetActive(true) wakes the component. Configuring after that would be too late for a font
    // chosen on waking.
    configure(*label->AddComponent<AdjustFontToLanguage>());
    label->SetActive(true);
    return text;
}

// Four fonts that cannot be told apart by accident.
void DistinctFonts(AdjustFontToLanguage& a) {
    a.englishFont = "latin";
    a.chineseFont = "hanzi";
    a.russianFont = "cyrillic";
    a.japaneseFont = "kana";
}

}  // namespace

TEST_F(AdjustFontToLanguageTest, TheDeviceLanguagePicksTheFont) {
    struct Case {
        const char* device;
        const char* expected;
    } cases[] = {
        {"English", "latin"},
        {"French", "latin"},
        {"German", "latin"},
        {"Polish", "latin"},
        {"Portuguese", "latin"},
        {"Spanish", "latin"},
        {"Japanese", "kana"},
        {"Russian", "cyrillic"},
        {"Chinese", "hanzi"},
        {"ChineseSimplified", "hanzi"},
        {"ChineseTraditional", "hanzi"},
        // Outside the nine the game speaks English, and so does its font.
        {"Italian", "latin"},
        {"Ukrainian", "latin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The override comes before the Runtime of the same pass, and that Runtime ends with the
        // pass, so each language starts with a newly made label.
        Device::OverrideSystemLanguage(c.device);
        Runtime runtime;
        EXPECT_EQ(MakeLabel(runtime, "designed", DistinctFonts)->style.font, c.expected);
    }
}

TEST_F(AdjustFontToLanguageTest, FollowsTheDeviceNotAForcedLanguage) {
    Device::OverrideSystemLanguage("Polish");
    Runtime runtime;
    // Polish leads to "latin" and Japanese to "kana", so the result shows which of the two
    // languages was followed.
    LanguageController::instance()->ForceLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(MakeLabel(runtime, "designed", DistinctFonts)->style.font, "latin");
}

TEST_F(AdjustFontToLanguageTest, AnEmptyFieldLeavesTheDesignedFont) {
    Device::OverrideSystemLanguage("Russian");
    Runtime runtime;
    Text* text = MakeLabel(runtime, "DejaVuSans", [](AdjustFontToLanguage& a) { a.russianFont = ""; });
    EXPECT_EQ(text->style.font, "DejaVuSans");
}

TEST_F(AdjustFontToLanguageTest, ATemplateLabelGetsTheGamesFontForItsScript) {
    const auto tpl = Templates::Parse(R"({
        "name": "Label",
        "components": [
          {"type": "RectTransform", "sizeDelta": [400, 100]},
          {"type": "Text", "text": "x", "font": "DejaVuSans"},
          {"type": "AdjustFontToLanguage"}
        ]})",
                                      "Test/Label");
    ASSERT_TRUE(tpl);
    struct Case {
        const char* device;
        // The Polish row expects the font the template already names; the other three rows are the
        // ones that show a font being replaced.
        const char* expected;
    } cases[] = {{"Polish", "DejaVuSans"},
                 {"Russian", "DejaVuSansCondensed"},
                 {"Japanese", "DroidSansFallback"},
                 {"ChineseTraditional", "DroidSansFallback"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Device::OverrideSystemLanguage(c.device);
        Runtime runtime;
        GameObject* label = Templates::Instantiate(*tpl);
        ASSERT_NE(label, nullptr);
        Text* text = label->GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->style.font, c.expected);
        // Every default names a face the font set knows.
        FontFace face;
        // The return value is what is tested; face is just the output argument the call needs.
        EXPECT_TRUE(FontSet::ParseFontName(text->style.font, face));
    }
}
