/*
 * Checks the format of encrypted saves from the bottom up: text is padded to whole 8-byte blocks,
 * encrypted with DES in CBC mode and written as Base64, and reading reverses this. Failures come
 * back as an empty optional with an error text, while a missing file reads as an empty save. The
 * later tests go through EncryptedFile, which takes its key from StorageSettings, and show that
 * without a usable key a save is neither read nor overwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/crypto/Base64.h"
#include "profile/DES.h"
#include "profile/EncryptedFile.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {
// Expected containers were made once with OpenSSL, an independent DES implementation:
//   printf '%s' "$TEXT" |
//       openssl enc -des-cbc -provider legacy -provider default -K <key hex> -iv <key hex> -base64 -A
// with the key "Tqv3Wm8e" (54717633576d3865) or "Rz7xKd2u" (527a37784b643275).
struct Vector {
    const char* text;
    const char* key;
    const char* base64;
};
const Vector kVectors[] = {
    {"", "Tqv3Wm8e", "Ov+eye6CIxM="},
    {"12345678", "Tqv3Wm8e", "b0kL2ebwsX5QozdGKiOsQw=="},
    {R"({"LevelsCompleted":[{"absoluteLevelId":1,"levelScore":0,"isLocked":false,"isAdWatched":false}]})",
     "Tqv3Wm8e",
     "9fPRTp+l6GXte4Oj8d0aQqGuRUHXogreKv966V0bRohrHX9icSFj4jyH/"
     "chuajuIgv1Ia41oqf84CJJOPOZS6OdD1IGlbw7wYJk9DduyIT5dBZLke82oj4KNwLreN5va"},
    {"Zażółć gęślą jaźń", "Rz7xKd2u", "7fuyk1HVXJVTIw4Ryy8woY0Zo0CtgJAsqigd4uJ7EzU="},
};

// The fallback contains characters outside the Base64 alphabet, so a failed encryption cannot pass
// for an expected value.
std::string Encrypt(const std::string& text, const std::string& key) {
    return DES::EncryptToBase64(text, key).value_or("<failed>");
}
}  // namespace

TEST(DesContainer, MatchesAnIndependentImplementationBothWays) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(Encrypt(v.text, v.key), v.base64);
        EXPECT_EQ(DES::DecryptFromBase64(v.base64, v.key), std::optional<std::string>(v.text));
    }
}

TEST(DesContainer, LengthFollowsWholeBlocksOfPadding) {
    // 0 bytes -> one block, 7 -> one, 8 -> two (a full padding block), 9 -> two.
    const std::pair<std::string, size_t> cases[] = {
        {"", 12}, {"1234567", 12}, {"12345678", 24}, {"123456789", 24}};
    // One 8-byte block becomes 12 Base64 characters, and two blocks, 16 bytes, become 24. The
    // output is a single line without breaks or spaces.
    for (const auto& [text, length] : cases) {
        std::string encoded = Encrypt(text, "Tqv3Wm8e");
        EXPECT_EQ(encoded.size(), length) << text;
        EXPECT_EQ(encoded.find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(DES::DecryptFromBase64(encoded, "Tqv3Wm8e"), std::optional<std::string>(text));
    }
}

TEST(DesContainer, SkipsWhiteSpaceInsideTheBase64) {
    EXPECT_EQ(DES::DecryptFromBase64("b0kL2ebw\r\nsX5Qoz dGKi\tOsQw==\n", "Tqv3Wm8e"),
              std::optional<std::string>("12345678"));
}

TEST(DesContainer, DamagedInputIsAnErrorNeverACrash) {
    const std::string good = Encrypt("some profile text", "Tqv3Wm8e");
    std::string flipped = good;  // last cipher block changed: its padding no longer checks out
    // The 17-byte text pads to 24 bytes, which is 32 Base64 characters without an equals sign. The
    // fourth from the end opens the last group of four and so changes byte 21, counted from 0,
    // inside the last block. Choosing between A and B guarantees a real change.
    flipped[flipped.size() - 4] = flipped[flipped.size() - 4] == 'A' ? 'B' : 'A';
    // Nine and five bytes are not whole blocks, and keys of 5 and 9 characters miss the required
    // 8.
    const struct {
        const char* what;
        std::string base64;
        std::string key;
    } cases[] = {
        {"not Base64", "this is *not* base64!", "Tqv3Wm8e"},
        {"missing Base64 padding", "b0kL2ebwsX5QozdGKiOsQw", "Tqv3Wm8e"},
        {"data after the padding", "Ov+eye6CIxM=Ov+e", "Tqv3Wm8e"},
        {"empty text", "", "Tqv3Wm8e"},
        {"nine bytes", "AAECAwQFBgcI", "Tqv3Wm8e"},
        {"five bytes", "AAECAwQ=", "Tqv3Wm8e"},
        {"hand-changed last block", flipped, "Tqv3Wm8e"},
        {"wrong key", good, "Rz7xKd2u"},
        {"short key", good, "short"},
        {"long key", good, "Tqv3Wm8eX"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto result = DES::DecryptFromBase64(c.base64, c.key, &error);
        EXPECT_FALSE(result) << c.what << " gave " << result.value_or("");
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(DesContainer, InvalidUtf8BecomesReplacementCharacters) {
    const std::string key = "Tqv3Wm8e";
    // The byte interface lets the test encrypt sequences that are not valid UTF-8.
    const std::span<const std::uint8_t> keyBytes(reinterpret_cast<const std::uint8_t*>(key.data()),
                                                 key.size());
    // EF BF BD is U+FFFD in UTF-8. A sequence that begins well but is cut off yields one
    // replacement, while bytes that cannot form a valid start yield one each: C0 AF gives two and
    // ED A0 80 three. The first literal is split because a letter b directly after the escape
    // would be read as another hex digit.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{'a', 0xff, 'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {{0xc3, 0xa9}, "\xC3\xA9"},                                    // é stays
        {{0xe2, 0x82}, "\xEF\xBF\xBD"},                                // cut-off sequence: one replacement
        {{0xc0, 0xaf}, "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong form
        {{0xed, 0xa0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {{0xf0, 0x9f, 0x98, 0x80}, "\xF0\x9F\x98\x80"},                // emoji stays
    };
    for (const auto& c : cases) {
        auto cipher = DES::Encrypt(c.bytes, keyBytes);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(DES::Decrypt(*cipher, keyBytes), std::optional<std::string>(c.text));
    }
}

TEST(Base64, EncodesWithTheStandardAlphabetAndPadding) {
    // FB FF BF splits into the 6-bit values 62, 63, 62, 63, which are plus and slash twice; the
    // two leftover bytes give three characters and one equals sign.
    const std::vector<std::uint8_t> bytes = {0xfb, 0xff, 0xbf, 0x00, 0x41};
    EXPECT_EQ(Crypto::Base64Encode(bytes), "+/+/AEE=");
    EXPECT_EQ(Crypto::Base64Decode("+/+/AEE="), std::optional(bytes));
    EXPECT_FALSE(Crypto::Base64Decode("-_-_AEE="));  // the URL alphabet is not ours
}

class EncryptedFileTest : public test::DataFolderFixture {};

TEST_F(EncryptedFileTest, MissingFileReadsEmptyAndIsNotCreated) {
    std::string error;
    // Absence is not an error: the result holds an empty string, unlike the empty optional that a
    // damaged file gives.
    EXPECT_EQ(EncryptedFile::ReadFile("pgrs_1.bin", &error), std::optional<std::string>(""));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(EncryptedFile::FileExists("pgrs_1.bin"));
}

TEST_F(EncryptedFileTest, WritesTheContainerAndReadsItBack) {
    const std::string text = kVectors[2].text;
    ASSERT_TRUE(EncryptedFile::WriteFile("pgrs_1.bin", text));
    // Reading the raw file shows that the disk holds exactly the reference container, with no
    // header around it.
    EXPECT_EQ(DataFolder::ReadText("pgrs_1.bin"), std::optional<std::string>(kVectors[2].base64));
    EXPECT_EQ(EncryptedFile::GetPath("pgrs_1.bin"), Path("pgrs_1.bin"));
    EXPECT_EQ(EncryptedFile::ReadFile("pgrs_1.bin"), std::optional<std::string>(text));
    ASSERT_TRUE(EncryptedFile::WriteFile("pgrs_2.bin", "Ręczna zmiana ✓"));
    EXPECT_EQ(EncryptedFile::ReadFile("pgrs_2.bin"), std::optional<std::string>("Ręczna zmiana ✓"));
}

TEST_F(EncryptedFileTest, AHandChangedFileIsReportedNotReadAsEmpty) {
    // 16 Base64 characters decode to 12 bytes, which is not a multiple of 8, so decryption refuses
    // them.
    ASSERT_TRUE(DataFolder::WriteText("pgrs_1.bin", "9fPRTp+l6GXte4Oj"));  // first two blocks only
    std::string error;
    EXPECT_FALSE(EncryptedFile::ReadFile("pgrs_1.bin", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(EncryptedFileTest, KeysComeFromTheSettingsAssetAndAMissingKeyLeavesSavesAlone) {
    EXPECT_EQ(StorageSettings::Get().encryptedFileKey, "Tqv3Wm8e");
    EXPECT_EQ(StorageSettings::Get().profileKey, "Rz7xKd2u");
    ASSERT_TRUE(EncryptedFile::WriteFile("pgrs_1.bin", R"({"LevelsCompleted":[]})"));
    // The raw container text is kept to prove later that a refused write left the file as it was.
    const auto saved = DataFolder::ReadText("pgrs_1.bin");

    // The root now points at the test's own folder, so a settings file can be placed there further
    // down.
    Resources::SetRoots({dir_});  // an asset folder without the settings
    {
        LogCapture log;
        StorageSettings::Reload();
        EXPECT_TRUE(log.Contains(
            LogLevel::Error,
            "Storage settings asset Config/Storage is missing; saves are neither read nor written"));
    }
    EXPECT_EQ(EncryptedFile::KEY(), "") << "no key is guessed";
    std::string error;
    EXPECT_FALSE(EncryptedFile::ReadFile("pgrs_1.bin", &error));
    EXPECT_FALSE(error.empty());
    {
        LogCapture log;
        EXPECT_FALSE(EncryptedFile::WriteFile("pgrs_1.bin", "{}"));
    }
    EXPECT_EQ(DataFolder::ReadText("pgrs_1.bin"), saved) << "the save is never written without its key";

    std::filesystem::create_directories(Path("Config"));
    ASSERT_TRUE(
        DataFolder::WriteText("Storage.json", R"({"encryptedFileKey":"Other123","profileKey":"bad"})"));
    // WriteText puts the file at the top of the folder; the rename moves it to where the settings
    // are looked up.
    std::filesystem::rename(Path("Storage.json"), Path("Config/Storage.json"));
    {
        LogCapture log;
        StorageSettings::Reload();
        EXPECT_TRUE(
            log.Contains(LogLevel::Error,
                         "Config/Storage: profileKey must be 8 ASCII characters (it is 3 bytes long); the "
                         "saves it opens are neither read nor written"));
    }
    // Keys are checked one by one: the 8-character one is accepted while the 3-byte one is left
    // empty.
    EXPECT_EQ(StorageSettings::Get().encryptedFileKey, "Other123");
    EXPECT_EQ(StorageSettings::Get().profileKey, "");
}
