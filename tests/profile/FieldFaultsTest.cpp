/*
 * Plants damaged local profiles, cloud copies and storage settings, loads them through
 * UserPreferences, and checks which values survive, what is logged and which bytes stay on disk.
 * Most tests follow one path: encrypt a JSON text, write it under the profile's name or place it
 * in the cloud service, load, then save and compare the stored bytes with the original.
 * LoadFromFile returns a record without installing it, so a test that saves afterwards first
 * assigns the result to playerData. Cloud calls finish over later frames, so their results are
 * read only after Frames has run. A log capture has to exist before the call whose lines it
 * checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/data/JsonRecord.h"
#include "platform/services/cloud/SavedGameService.h"
#include "profile/DES.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "tests/profile/HandMadeProfile.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {
constexpr const char* kProfile = "userPreferences.dat";
// The stamp is the test clock's UTC time, which is why the name of the copy can be written down in
// advance.
constexpr const char* kAside = "userPreferences.dat.unreadable-20250314T092653Z";

// Changes the first match only. A text that is not found fails the test but still returns the
// input unchanged; EXPECT is needed because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The hand-made profile with coins as a string, the equipped skins as an object and negative gems.
std::string DamagedProfileJson() {
    // The search texts must match the hand-made JSON character for character, including the
    // absence of spaces, so editing that profile can break these replacements.
    std::string json = Replace(test::kHandMadeProfileJson, R"("money":12345)", R"("money":"12345")");
    json = Replace(json, R"("gems":77)", R"("gems":-5)");
    return Replace(json,
                   R"("equippedSkins":[{"type":3,"name":"skin_012_gun"},{"type":2,"name":"skin_003_body"}])",
                   R"("equippedSkins":{"type":3})");
}

// Counts error lines, not matches: a line holding the text twice still adds one. An empty text is
// found in every line, so passing "" counts all errors.
int ErrorsNaming(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
    return n;
}
}  // namespace

class FieldFaultsTest : public test::RuntimeFixture {};

// Each damaged field fails in its own way: money has the wrong type, gems has the right type but a
// value below zero, and equippedSkins has the wrong container. One load covers all three and shows
// that a fault in one field does not stop the fields after it from being read.
TEST_F(FieldFaultsTest, UnreadableFieldsKeepTheirDefaultsTheRestLoadsAndTheOriginalIsKept) {
    // The encrypted text is held on to because the copy is later compared with it byte for byte,
    // not by its decoded content.
    const std::string original = *DES::EncryptToBase64(DamagedProfileJson(), "Rz7xKd2u");
    ASSERT_TRUE(DataFolder::WriteText(kProfile, original));
    UserPreferences* up = UserPreferences::instance();
    LogCapture log;
    up->playerData = up->LoadFromFile();

    const PlayerData& d = up->playerData;
    // 500 and 30 are the defaults of a new record. The text "12345" is not converted to a number,
    // and -5 is replaced by the default rather than clamped to 0.
    EXPECT_EQ(d.money, 500);
    EXPECT_EQ(d.gems, 30);
    EXPECT_TRUE(d.equippedSkins.empty());
    // Everything else is the player's.
    EXPECT_FALSE(d.music);
    EXPECT_EQ(d.levelsCompleted, 33);
    EXPECT_EQ(d.playerName, "Zoë");
    // This list names the same two skins as the damaged equippedSkins, and it still loads in full
    // because the two fields are read separately.
    EXPECT_EQ(d.unlockedSkinsNames, (std::vector<std::string>{"skin_012_gun", "skin_003_body"}));
    EXPECT_EQ(d.dailyBonusSaveData.daysCollected, 17);

    // One error line per field, each naming it.
    EXPECT_EQ(ErrorsNaming(log, "field money is not"), 1);
    EXPECT_EQ(ErrorsNaming(log, "field gems is out of range (-5)"), 1);
    EXPECT_EQ(ErrorsNaming(log, "field equippedSkins is not a list"), 1);
    // Keeping the copy is itself reported at error level, so a count of all errors for this load
    // would include it besides the three field lines.
    EXPECT_EQ(ErrorsNaming(log, std::string("kept the original as ") + kAside), 1);

    // The original is kept before anything is written over it, and the next save keeps it.
    EXPECT_EQ(DataFolder::ReadText(kAside), std::optional<std::string>(original));
    ASSERT_TRUE(up->Save());
    EXPECT_EQ(DataFolder::ReadText(kAside), std::optional<std::string>(original));
    // Starting again makes the next instance read what Save wrote. That file holds the defaults in
    // their proper types in place of the three damaged fields, so it loads without an error.
    Restart();
    LogCapture clean;
    PlayerData again = UserPreferences::instance()->LoadFromFile();
    EXPECT_EQ(again.levelsCompleted, 33);
    EXPECT_EQ(ErrorsNaming(clean, ""), 0);
}

// Saving after a partial load would replace the unreadable values with defaults. With no copy of
// the original to fall back on, the save has to be refused and the file left byte for byte as it
// was.
TEST_F(FieldFaultsTest, AProfileWhoseCopyCannotBeKeptIsNeverSavedOver) {
    const std::string original = *DES::EncryptToBase64(R"({"money":"12345","gems":3})", "Rz7xKd2u");
    ASSERT_TRUE(DataFolder::WriteText(kProfile, original));
    // A directory under the expected name keeps a file from being written there, which makes the
    // copy fail without touching permissions.
    std::filesystem::create_directories(Path(kAside));  // the copy's name is taken
    UserPreferences* up = UserPreferences::instance();
    LogCapture log;
    up->playerData = up->LoadFromFile();
    // The failed copy does not spoil the load: the readable field still arrives, and only saving
    // is blocked.
    EXPECT_EQ(up->playerData.gems, 3);
    EXPECT_FALSE(up->Save());
    EXPECT_EQ(DataFolder::ReadText(kProfile), std::optional<std::string>(original));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SAVE GAME] Not saving userPreferences.dat: it has 1 unreadable field and "
                             "no copy of it could be kept"));
}

TEST_F(FieldFaultsTest, AMissingKeySaysWhatIsWrongWithTheSettings) {
    ASSERT_TRUE(DataFolder::WriteText(kProfile, test::kHandMadeProfileFile));
    Resources::SetRoots({dir_});  // assets without the storage settings
    {
        // Takes the errors that reloading the settings logs. Its scope ends before the next
        // capture begins, so that one holds only what loading and saving report.
        LogCapture quiet;
        StorageSettings::Reload();
    }
    UserPreferences* up = UserPreferences::instance();
    LogCapture log;
    up->playerData = up->LoadFromFile();
    EXPECT_FALSE(up->Save());
    const std::string why = "the storage settings (Config/Storage) give no usable key for it";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LOAD GAME] userPreferences.dat was not read: " + why));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SAVE GAME] Not saving userPreferences.dat: " + why));
    // Without a key nothing can be said about the file's content, so it must not be treated as
    // damaged and moved.
    EXPECT_EQ(ErrorsNaming(log, "aside"), 0);
}

// Storage settings that give no key, or a key the profile was not written with: each names what
// is wrong with the settings. A profile without its key is left as it is; one the key does not
// open looks no different from a damaged one and is moved aside whole, its bytes kept.
TEST_F(FieldFaultsTest, StorageSettingsWithoutTheProfilesKeySayWhatIsWrongWithThem) {
    const std::string kNoKey =
        "[LOAD GAME] userPreferences.dat was not read: the storage settings (Config/Storage) give no usable "
        "key for it";
    // An empty settingsLine means the settings themselves look valid and no line is expected for
    // them. That is so for the exchanged keys: each has the right type and length, and the mistake
    // shows only when the profile fails to decrypt.
    const struct {
        const char* name;
        const char* settings;
        const char* settingsLine;  // logged when the settings are read
        std::string loadLine;      // logged when the profile is read
        bool movedAside;
    } cases[] = {
        {"no profile key", R"({"encryptedFileKey":"Tqv3Wm8e"})",
         "Config/Storage: profileKey is missing; the saves it opens are neither read nor written", kNoKey,
         false},
        {"a number for a key", R"({"encryptedFileKey":"Tqv3Wm8e","profileKey":12345678})",
         "Config/Storage: profileKey is not a text; the saves it opens are neither read nor written", kNoKey,
         false},
        {"a key too short", R"({"encryptedFileKey":"Tqv3Wm8e","profileKey":"Rz7x"})",
         "Config/Storage: profileKey must be 8 ASCII characters (it is 4 bytes long); the saves it opens are "
         "neither read nor written",
         kNoKey, false},
        {"the keys exchanged", R"({"encryptedFileKey":"Rz7xKd2u","profileKey":"Tqv3Wm8e"})", "",
         "Could not read userPreferences.dat (it does not decrypt with its key from the storage settings "
         "(Config/Storage): the key there is wrong, or the file is damaged); moved it aside to " +
             std::string(kAside) + " and continued with defaults",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Removes the profile, settings and moved-aside file of the case before, so a copy found
        // later can only come from this one. The next line creates the data folder again along
        // with Config.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(Path("Config"));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Reload reads it.
        std::ofstream(Path("Config/Storage.json")) << c.settings;
        ASSERT_TRUE(DataFolder::WriteText(kProfile, test::kHandMadeProfileFile));
        Resources::SetRoots({dir_});
        LogCapture log;
        // Has to follow both the writing of the settings and the change of roots, and to run
        // inside the capture, because the settings line is logged here and not during the load.
        StorageSettings::Reload();
        if (*c.settingsLine) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.settingsLine));
        }
        UserPreferences::instance()->playerData = UserPreferences::instance()->LoadFromFile();
        EXPECT_EQ(log.Count(c.loadLine), 1);
        EXPECT_EQ(ErrorsNaming(log, "aside"), c.movedAside ? 1 : 0);
        // The same bytes are expected in both outcomes; only the name they are found under
        // differs.
        EXPECT_EQ(DataFolder::ReadText(c.movedAside ? kAside : kProfile),
                  std::optional<std::string>(test::kHandMadeProfileFile))
            << "the player's file is kept, under its own name or aside";
    }
}

TEST_F(FieldFaultsTest, BalancesAndCountersStopAtTheirLimitInsteadOfWrapping) {
    // Signed overflow is undefined in C++, so the sum has to be limited rather than corrected
    // afterwards. INT_MIN + 1 with -5 would land four below the lowest int and stops at INT_MIN,
    // while 5 with -10 gives a plain -5: the limit is the range of int, not zero.
    const struct {
        int start, add, expected;
    } cases[] = {
        {INT_MAX, 300, INT_MAX},
        {INT_MAX - 1, 1, INT_MAX},
        {5, -10, -5},
        {INT_MIN + 1, -5, INT_MIN},
        {40, 2, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingAdd(c.start, c.add), c.expected) << c.start << " + " << c.add;

    UserPreferences* up = UserPreferences::instance();
    up->playerData.money = INT_MAX;
    // Leaves room for 5 while 10 are added, so the limit is reached partway through the sum; money
    // starts at the limit already.
    up->playerData.gems = INT_MAX - 5;
    PlayerCurrency::AddMoney(300);  // a won level's pay
    PlayerCurrency::AddGems(10);
    EXPECT_EQ(PlayerCurrency::Money(), INT_MAX);
    EXPECT_EQ(PlayerCurrency::Gems(), INT_MAX);
}

class FaultyCloudRecordTest : public test::RuntimeFixture {};

// A cloud record that only half read never replaces a clean local profile, even when the play times
// say it should.
TEST_F(FaultyCloudRecordTest, NeverWinsOverACleanLocalProfile) {
    SavedGameService::SetSignedIn(true);
    auto& games = runtime_->GetOrAdd<SavedGameService>();
    // Every cloud record has a play time of one hour, the same as the local one. The clean record
    // wins this tie with 222, which shows that the local 111 in the other two cases comes from the
    // fault and not from the play times.
    const struct {
        const char* what;
        std::string cloudJson;
        int expectedMoney;
    } cases[] = {
        {"clean cloud record", R"({"money":222,"totalPlayTime":{"_hours":1,"_minutes":0,"_seconds":0}})",
         222},
        {"wrong-typed field",
         R"({"money":222,"gems":"lots","totalPlayTime":{"_hours":1,"_minutes":0,"_seconds":0}})", 111},
        {"out of range", R"({"money":-222,"totalPlayTime":{"_hours":1,"_minutes":0,"_seconds":0}})", 111},
    };
    UserPreferences* up = UserPreferences::instance();
    Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData local;
        local.money = 111;
        local.totalPlayTime = SerializableTimeSpan(1, 0, 0);
        // The local file is written afresh for each case, so a result left by the case before
        // cannot decide this one.
        ASSERT_TRUE(DataFolder::WriteText(kProfile, *DES::EncryptToBase64(ToJson(local), "Rz7xKd2u")));
        std::filesystem::remove_all(Path("cloud"));
        SavedGameMetadata meta;
        const std::string cloud = *DES::EncryptToBase64(c.cloudJson, "Rz7xKd2u");
        ASSERT_TRUE(games.PlaceConflictingCopy(UserPreferences::GPGSSaveName,
                                               SavedGameService::Bytes(cloud.begin(), cloud.end()), meta));
        // The remote read completes over the following frames and must be done before Load, which
        // chooses between the two records.
        up->LoadRemote();
        Frames(4);
        // A half-read record still arrives as remote data, so it is Load that turns it down, not a
        // failed download.
        ASSERT_TRUE(up->remoteData);
        up->Load();
        EXPECT_EQ(up->playerData.money, c.expectedMoney);
    }
}

// A cloud copy that does not read whole may hold progress the local file lacks (a new device): it is
// kept in the data folder before the next cloud save writes over it, and where no copy can be
// kept the cloud is not written.
TEST_F(FaultyCloudRecordTest, IsKeptAsideBeforeTheNextCloudSaveWritesOverIt) {
    SavedGameService::SetSignedIn(true);
    const std::string kept = "Vantor_Kell.cloud.unreadable-20250314T092653Z";
    // The contents fail at different stages: a field of the wrong type, text that does not
    // decrypt, and text that decrypts to a JSON list instead of an object. The last case repeats
    // the second with no free name for the copy.
    const struct {
        const char* what;
        std::string cloud;
        bool copyPossible;
    } cases[] = {
        {"wrong-typed field", *DES::EncryptToBase64(R"({"money":"222","levelsCompleted":40})", "Rz7xKd2u"),
         true},
        {"not a container", "garbage, not a container", true},
        {"not an object", *DES::EncryptToBase64("[1, 2]", "Rz7xKd2u"), true},
        {"every name for the copy taken", "garbage, not a container", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::filesystem::remove_all(Path("cloud"));
        std::filesystem::remove_all(Path(kept));
        if (!c.copyPossible) {
            std::filesystem::create_directories(Path(kept));
            // Takes the suffixes -2 to -999 besides the plain name, 999 names in all. Blocking the
            // plain name alone would not do, since a numbered one could still be used.
            for (int n = 2; n < 1000; ++n)
                std::filesystem::create_directories(Path(kept) + "-" + std::to_string(n));
        }
        // Fetched inside the loop because each case restarts the runtime, and a reference from
        // before the restart would belong to the old one.
        auto& service = runtime_->GetOrAdd<SavedGameService>();
        SavedGameMetadata meta;
        ASSERT_TRUE(service.PlaceConflictingCopy(
            UserPreferences::GPGSSaveName, SavedGameService::Bytes(c.cloud.begin(), c.cloud.end()), meta));
        UserPreferences* up = UserPreferences::instance();
        Frames(1);
        // Start-up runs as a routine across frames, and it is here that the faulty cloud copy is
        // first read. Saving before it completes would not test what the load found out.
        up->StartRoutine(up->InitializePlayerData());
        Frames(10);
        ASSERT_TRUE(up->loadingCompleted);
        LogCapture log;
        up->SaveRemotePreferencessData(*DES::EncryptToBase64(ToJson(up->playerData), "Rz7xKd2u"));
        Frames(6);
        std::string stored;
        // Opening and reading each answer through a callback, one nested in the other. Both write
        // to a local captured by reference, so the frames below must run while it is still in
        // scope.
        service.OpenWithAutomaticConflictResolution(
            UserPreferences::GPGSSaveName, SavedGameDataSource::ReadCacheOrNetwork,
            ConflictResolutionStrategy::UseMostRecentlySaved,
            [&](SavedGameRequestStatus, const SavedGameMetadata& m) {
                service.ReadBinaryData(m, [&](SavedGameRequestStatus, const SavedGameService::Bytes& b) {
                    stored.assign(b.begin(), b.end());
                });
            });
        Frames(6);
        if (c.copyPossible) {
            // The copy holds the cloud's raw bytes, still encrypted or still garbage, so nothing
            // is lost to a failed decode.
            EXPECT_EQ(DataFolder::ReadText(kept), std::optional<std::string>(c.cloud));
            EXPECT_NE(stored, c.cloud) << "the cloud takes the profile once its copy is kept";
        } else {
            EXPECT_TRUE(
                log.Contains(LogLevel::Error,
                             "[SAVE GAME] Not saving the cloud copy: it did not read whole and no copy "
                             "of it could be kept"));
            EXPECT_EQ(stored, c.cloud) << "the only copy stays in the cloud";
        }
    }
}

// Start-up with a signed-in player reads the cloud copy first, and a save copies the profile there.
TEST_F(FaultyCloudRecordTest, SignedInStartUpLoadsTheCloudCopyAndSavesGoBackToIt) {
    SavedGameService::SetSignedIn(true);
    auto& games = runtime_->GetOrAdd<SavedGameService>();
    PlayerData remote;
    // No local file is written in this test, so 4321 can only come from the cloud; a new record
    // would have 500.
    remote.money = 4321;
    remote.totalPlayTime = SerializableTimeSpan(2, 0, 0);
    const std::string cloud = *DES::EncryptToBase64(ToJson(remote), "Rz7xKd2u");
    SavedGameMetadata meta;
    ASSERT_TRUE(games.PlaceConflictingCopy(UserPreferences::GPGSSaveName,
                                           SavedGameService::Bytes(cloud.begin(), cloud.end()), meta));
    UserPreferences* up = UserPreferences::instance();
    Frames(1);
    up->StartRoutine(up->InitializePlayerData());
    Frames(10);
    EXPECT_TRUE(up->loadingCompleted);
    EXPECT_EQ(up->playerData.money, 4321);

    up->playerData.money = 5000;
    LogCapture log;
    // The return value covers the local save. The upload ends some frames later and reports its
    // outcome in the log.
    ASSERT_TRUE(up->Save());
    Frames(6);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SAVE GAME] Saved Game with status: Success"));
    std::string stored;
    games.OpenWithAutomaticConflictResolution(
        UserPreferences::GPGSSaveName, SavedGameDataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseMostRecentlySaved,
        [&](SavedGameRequestStatus, const SavedGameMetadata& m) {
            games.ReadBinaryData(m, [&](SavedGameRequestStatus, const SavedGameService::Bytes& b) {
                stored.assign(b.begin(), b.end());
            });
        });
    Frames(6);
    // Cloud and local file hold the same encrypted text, so either can be read back with the same
    // key.
    EXPECT_EQ(stored, *DataFolder::ReadText(kProfile));
}
