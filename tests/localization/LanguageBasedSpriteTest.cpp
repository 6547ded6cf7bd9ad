/*
 * Checks which picture LanguageBasedSprite puts on an Image, and that the rectangle takes that
 * picture's native size. MakeLogo builds a canvas with one logo, whose sprite is still unset until
 * the first Tick. The swapper is given a default picture and a list of pictures bound to
 * languages, and the choice between them follows the device language.
 */
#include <gtest/gtest.h>

#include "localization/LanguageBasedSprite.h"
#include "localization/LanguageController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/localization/LanguageTestSupport.h"

using namespace vk;

namespace {

using LanguageBasedSpriteTest = test::LanguageRootFixture;

// Pictures from the game's sprite library, of different native sizes.
const char* const kDefault = "character_arm";
const char* const kPolish = "muzzle_flash";
const char* const kChinese = "character_body";

struct Logo {
    Image* image;
    LanguageBasedSprite* swapper;
};

Logo MakeLogo(Runtime& runtime, std::vector<LanguageBoundSprite> sprites) {
    GameObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* logo = runtime.CreateObject("Logo", &canvas->transform());
    // This starting size is what the swapper has to replace with the native size of the chosen
    // picture.
    logo->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
    Image* image = logo->AddComponent<Image>();
    auto* swapper = logo->AddComponent<LanguageBasedSprite>();
    swapper->image = Ref<Image>::From(image);
    swapper->sprite_default = kDefault;
    swapper->sprites = std::move(sprites);
    return {image, swapper};
}

}  // namespace

TEST_F(LanguageBasedSpriteTest, PicksTheDevicesPictureAtItsNativeSize) {
    struct Case {
        const char* device;
        std::vector<LanguageBoundSprite> sprites;
        // Where a language is listed twice the first entry decides: kPolish before kChinese gives
        // kPolish. Device names are folded before matching, so ChineseTraditional finds the
        // Chinese entry and Italian the English one. German has no entry and gets the default.
        const char* expected;
    } cases[] = {
        {"Polish", {{kChinese, SystemLanguage::Chinese}, {kPolish, SystemLanguage::Polish}}, kPolish},
        {"ChineseTraditional", {{kChinese, SystemLanguage::Chinese}}, kChinese},
        {"Polish", {{"", SystemLanguage::Polish}, {kChinese, SystemLanguage::Polish}}, kDefault},
        {"Polish", {{kPolish, SystemLanguage::Polish}, {kChinese, SystemLanguage::Polish}}, kPolish},
        {"German", {{kPolish, SystemLanguage::Polish}}, kDefault},
        {"Italian", {{kPolish, SystemLanguage::English}}, kPolish},
        {"English", {}, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " -> " + c.expected);
        Device::OverrideSystemLanguage(c.device);
        Runtime runtime;
        Logo logo = MakeLogo(runtime, c.sprites);
        EXPECT_EQ(logo.image->sprite, "") << "not before its first frame";
        runtime.Tick(0.02f);
        EXPECT_EQ(logo.image->sprite, c.expected);
        Vector2 native = logo.image->NativeSize();
        // A picture that failed to load could report a zero size, and the size comparison below
        // would then prove little.
        ASSERT_GT(native.x, 0.0f);
        EXPECT_EQ(logo.image->rectTransform()->size(), native);
    }
}

TEST_F(LanguageBasedSpriteTest, FollowsTheDeviceNotAForcedLanguage) {
    Device::OverrideSystemLanguage("English");
    Runtime runtime;
    // Had the forced language counted, the Polish entry would match and kPolish would be shown in
    // place of the default.
    LanguageController::instance()->ForceLanguage(SystemLanguage::Polish);
    Logo logo = MakeLogo(runtime, {{kPolish, SystemLanguage::Polish}});
    runtime.Tick(0.02f);
    EXPECT_EQ(logo.image->sprite, kDefault);
}
