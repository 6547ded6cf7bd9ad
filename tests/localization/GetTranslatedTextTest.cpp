/*
 * Drives three text components against small English and Polish tables and compares what they
 * write into a label's Text. MakeLabel sets the text to "designed" before the component wakes, so
 * an untouched label can be told from one that was written empty. GetTranslatedText and
 * GetRawTranslatedText are checked right after activation, while GetSeveralTranslatedTexts is
 * given a Tick first. After a change of language or section, the tests call SetPanelText to bring
 * the label up to date.
 */
#include <gtest/gtest.h>

#include "localization/GetRawTranslatedText.h"
#include "localization/GetSeveralTranslatedTexts.h"
#include "localization/GetTranslatedText.h"
#include "localization/LanguageController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/localization/LanguageTestSupport.h"

using namespace vk;

namespace {

struct GetTranslatedTextTest : test::LanguageRootFixture {
    void SetUp() override {
        LanguageRootFixture::SetUp();
        // "first" holds just a #, "second" just a ^ and "title" both, so the expected strings show
        // how each marker is treated.
        WriteTable("English",
                   "[title]\ntext = Level^complete#well done\n"
                   "[first]\ntext = One#1\n"
                   "[second]\ntext = Two^2\n"
                   "[world_2_name]\ntext = Scorched Dunes\n");
        WriteTable("Polish", "[title]\ntext = Poziom^ukończony#brawo\n");
    }

    // A label object, configured while inactive the way a template is, then woken.
    template <class C>
    Text* MakeLabel(Runtime& runtime, std::function<void(C&)> configure) {
        GameObject* label = runtime.CreateObject("Label");
        label->SetActive(false);
        label->AddComponent<RectTransform>();
        Text* text = label->AddComponent<Text>();
        text->text = "designed";
        configure(*label->AddComponent<C>());
        label->SetActive(true);
        return text;
    }
};

}  // namespace

TEST_F(GetTranslatedTextTest, WritesTheStringWhenCreatedWithItsMarkersTurned) {
    Runtime runtime;
    struct Case {
        bool withNewLines;
        // The flag decides which marker is turned: true makes # a line break and leaves ^ alone,
        // false makes ^ a space and leaves # alone.
        const char* expected;
    } cases[] = {{true, "Level^complete\nwell done"}, {false, "Level complete#well done"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withNewLines ? "with new lines" : "with spaces");
        Text* text = MakeLabel<GetTranslatedText>(runtime, [&](GetTranslatedText& t) {
            t.sectionName = "title";
            t.withNewLines = c.withNewLines;
        });
        EXPECT_EQ(text->text, c.expected);
    }
}

TEST_F(GetTranslatedTextTest, SetPanelTextFollowsANewSectionAndANewLanguage) {
    Runtime runtime;
    GetTranslatedText* component = nullptr;
    Text* text = MakeLabel<GetTranslatedText>(runtime, [&](GetTranslatedText& t) {
        t.sectionName = "title";
        // MakeLabel returns the Text, so the component's address is kept here for the SetPanelText
        // calls further down.
        component = &t;
    });
    LanguageController::instance()->ForceLanguage(SystemLanguage::Polish);
    EXPECT_EQ(text->text, "Level^complete\nwell done") << "texts on screen are not refreshed";
    component->SetPanelText();
    EXPECT_EQ(text->text, "Poziom^ukończony\nbrawo");
    // The switch back to English has to come before the new section, because the Polish table
    // written in SetUp has no world_2_name.
    LanguageController::instance()->ForceLanguage(SystemLanguage::English);
    component->sectionName = "world_2_name";  // the level picker names a world this way
    component->SetPanelText();
    EXPECT_EQ(text->text, "Scorched Dunes");
}

TEST_F(GetTranslatedTextTest, AMissingStringIsShownEmptyAndLogged) {
    Runtime runtime;
    // The look-up runs while MakeLabel activates the label, so a capture started after it would
    // miss the warning.
    LogCapture log;
    Text* text =
        MakeLabel<GetTranslatedText>(runtime, [](GetTranslatedText& t) { t.sectionName = "nowhere"; });
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MISSING LANG: sectionName=nowhere -> "));
}

TEST_F(GetTranslatedTextTest, NothingHappensOnceTheControllerIsGone) {
    Runtime runtime;
    LanguageController* controller = LanguageController::instance();
    // The controller goes before either label wakes. "title" is in the table, so text that stays
    // "designed" points to the absent controller; a missing string would have left it empty.
    runtime.DestroyImmediate(&controller->gameObject());
    Text* text = MakeLabel<GetTranslatedText>(runtime, [](GetTranslatedText& t) { t.sectionName = "title"; });
    EXPECT_EQ(text->text, "designed");
    Text* raw =
        MakeLabel<GetRawTranslatedText>(runtime, [](GetRawTranslatedText& t) { t.sectionName = "title"; });
    EXPECT_EQ(raw->text, "designed");
}

TEST_F(GetTranslatedTextTest, RawTextKeepsEveryMarker) {
    Runtime runtime;
    Text* text =
        MakeLabel<GetRawTranslatedText>(runtime, [](GetRawTranslatedText& t) { t.sectionName = "title"; });
    EXPECT_EQ(text->text, "Level^complete#well done");
}

TEST_F(GetTranslatedTextTest, SeveralTextsJoinOnTheFirstFrame) {
    Runtime runtime;
    struct Case {
        bool breakLines;
        // The parts become "One\n1", "Two^2" and "Level^complete\nwell done", each with # turned
        // and ^ kept. breakLines adds a line break between parts and none after the last; without
        // it they are joined directly.
        const char* expected;
    } cases[] = {{true, "One\n1\nTwo^2\nLevel^complete\nwell done"},
                 {false, "One\n1Two^2Level^complete\nwell done"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakLines ? "breaking lines" : "run together");
        Text* text = MakeLabel<GetSeveralTranslatedTexts>(runtime, [&](GetSeveralTranslatedTexts& t) {
            t.sectionNames = {"first", "second", "title"};
            t.breakLines = c.breakLines;
        });
        EXPECT_EQ(text->text, "designed") << "not before its first frame";
        runtime.Tick(0.02f);
        EXPECT_EQ(text->text, c.expected);
    }
}

TEST_F(GetTranslatedTextTest, SeveralTextsWithNoSectionsWriteNothingVisible) {
    Runtime runtime;
    Text* text = MakeLabel<GetSeveralTranslatedTexts>(runtime, [](GetSeveralTranslatedTexts&) {});
    runtime.Tick(0.02f);
    EXPECT_EQ(text->text, "");
}
