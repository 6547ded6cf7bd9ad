// The loading screen, the main menu, the level picker and the mode-unlocked panel in each of the nine
// languages: every label the tables fill shows its string, in a font that has all of its glyphs, inside its
// box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/GameLanguage.h"
#include "localization/GetTranslatedText.h"
#include "localization/LanguageController.h"
#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneLoading.h"
#include "platform/data/Templates.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

// Builds one screen at a time in the fixture's runtime and checks its translated labels. The test
// sets language and screen size, calls Build, runs a frame and then calls CheckLabels.
struct TranslatedScreensTest : test::RuntimeFixture {
    void TearDown() override {
        // The language override lives in static Device state, outside the runtime, so it has to be
        // cleared here or it would reach the next test.
        Device::ResetOverrides();
        RuntimeFixture::TearDown();
    }

    // Builds the screen; false when it could not be made.
    bool Build(const std::string& screen) {
        // Three kinds of name are accepted: this short one, which stands for a prefab path, a full
        // path starting with "Prefabs/", and otherwise a scene name such as "MainMenu".
        if (screen == "LoadingCanvas") return Templates::Instantiate("Prefabs/UI/LoadingCanvas") != nullptr;
        if (screen.starts_with("Prefabs/")) return Templates::Instantiate(screen) != nullptr;
        return SceneLoading::Build(*runtime_, screen);
    }

    // Visits the GetTranslatedText components and checks the Text beside each. An ASSERT in here
    // leaves just this function, so the caller goes on with its next combination.
    void CheckLabels(const std::string& screen, size_t expectedLabels) {
        FontSet& fonts = Renderer::Of(*runtime_).text().fonts();
        LanguageController* lc = LanguageController::instance();
        ASSERT_NE(lc, nullptr);
        size_t labels = 0;
        for (GetTranslatedText* source : runtime_->FindObjectsOfType<GetTranslatedText>(true)) {
            Text* text = source->gameObject().GetComponent<Text>();
            ASSERT_NE(text, nullptr) << source->gameObject().name;
            ++labels;
            SCOPED_TRACE(source->gameObject().name + " " + source->sectionName + ": " + text->text);
            EXPECT_EQ(text->text, lc->GetStringWithNewLines(source->sectionName));
            // Needed besides the comparison above, which would also pass if both strings were
            // empty.
            EXPECT_FALSE(text->text.empty());
            // The loop has no increment of its own: DecodeUtf8 moves i past the character it read,
            // which may take several bytes.
            for (size_t i = 0; i < text->text.size();) {
                const char32_t cp = DecodeUtf8(text->text, i);
                // A line break is laid out, not drawn, so the font needs no glyph for it.
                if (cp == U'\n') continue;
                EXPECT_TRUE(fonts.HasGlyph(cp, text->style.font))
                    << "U+" << std::hex << static_cast<unsigned>(cp);
            }
            const Rect box = text->rectTransform()->rect();
            const Vector2 block = text->RenderedSize();
            // Half a unit of slack: a box 300 wide accepts text up to 300.5.
            EXPECT_LE(block.x, box.width + 0.5f) << "wider than its box";
            EXPECT_LE(block.y, box.height + 0.5f) << "taller than its box";
        }
        // Without this count, a screen that lost its labels would pass, since the loop would have
        // nothing to check.
        EXPECT_EQ(labels, expectedLabels) << screen;
    }
};

}  // namespace

TEST_F(TranslatedScreensTest, EveryLabelShowsItsStringInsideItsBoxInEveryLanguage) {
    // The number is how many translated labels the screen holds, so it must change when a label is
    // added or removed.
    struct ScreenCase {
        const char* screen;
        size_t labels;
    } screens[] = {{"LoadingCanvas", 1},
                   {"MainMenu", 6},
                   {"Prefabs/UI/LevelPicker", 1},
                   {"Prefabs/UI/LevelSection", 3},
                   {"Prefabs/UI/MoreLevelsSoon", 1},
                   {"Prefabs/UI/ModeUnlockedPanel", 3}};
    // Width to height of 0.5625, about 0.46 and 0.75. With six screens that makes 18 combinations
    // for a language.
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {1080, 2340}, {768, 1024}};
    for (SystemLanguage language : GameLanguage::availableLanguages()) {
        for (const ScreenCase& s : screens) {
            for (const Size& size : sizes) {
                SCOPED_TRACE(std::string(SystemLanguageName(language)) + " " + s.screen + " " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                Restart();
                // Language and size are set before Build, so the screen is created under them.
                Device::OverrideSystemLanguage(SystemLanguageName(language));
                Screen::SetSize(size.width, size.height);
                // Skipping leaves the whole test, not just this combination, because the glyph and
                // size checks depend on the fonts.
                if (!Renderer::Of(*runtime_).text().fonts().ok()) GTEST_SKIP() << "fonts are not installed";
                ASSERT_TRUE(Build(s.screen));
                // One frame runs between building the screen and reading its labels.
                runtime_->Tick(0.02f);
                CheckLabels(s.screen, s.labels);
            }
        }
    }
}
