/*
 * Checks how the profile is loaded, saved, set aside when unreadable, merged with a cloud record
 * and changed through the currency calls. Each test plants encrypted text in the temporary data
 * folder or starts without a file, creates the UserPreferences singleton, and compares memory,
 * disk and captured log lines. The singleton has to exist before a frame runs, because its start
 * step is what reads the local file. The fixture's fixed clock and UTC zone make the save date and
 * the set-aside file names predictable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/GameActions.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "profile/DES.h"
#include "profile/PlayerCurrency.h"
#include "profile/SaveQuarantine.h"
#include "profile/UserPreferences.h"
#include "tests/profile/HandMadeProfile.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {
constexpr const char* kProfile = "userPreferences.dat";

// Gives a marker text instead of failing, so a failed comparison shows whether the file was absent
// or could not be decrypted.
std::string DecryptProfile() {
    auto text = DataFolder::ReadText(kProfile);
    if (!text) return "<missing>";
    return DES::DecryptFromBase64(*text, "Rz7xKd2u").value_or("<unreadable>");
}

// All other fields keep their defaults, so play time decides which record wins and money shows
// which one did.
std::string WithPlayTime(int hours, int minutes, int seconds, int money) {
    PlayerData d;
    d.totalPlayTime = SerializableTimeSpan(hours, minutes, seconds);
    d.money = money;
    return *DES::EncryptToBase64(ToJson(d), "Rz7xKd2u");
}

// Decrypts with OpenSSL when it is installed: a standard tool must read the game's file.
std::optional<std::string> OpenSslDecrypt(const std::string& path) {
    // The -K and -iv values are both the hex form of the same eight key characters, since the file
    // format uses its key as the initial vector too. The -A option reads the Base64 as one line,
    // and the legacy provider is where OpenSSL 3 keeps single DES.
    std::string cmd =
        "openssl enc -d -des-cbc -provider legacy -provider default -K 527a37784b643275 "
        "-iv 527a37784b643275 -base64 -A -in '" +
        path + "' 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // popen starts a shell, so it succeeds even when openssl is not installed; the shell's
    // non-zero exit status is what reports that. The caller then skips its comparison.
    if (::pclose(p) != 0) return std::nullopt;
    return out;
}
}  // namespace

class UserPreferencesTest : public test::RuntimeFixture {
protected:
    // What the loading scene does with the profile at start-up.
    UserPreferences* StartUp() {
        UserPreferences* up = UserPreferences::instance();
        Frames(1);  // its start step reads the local file
        up->StartRoutine(up->InitializePlayerData());
        // Counted after loading, so that it adds to the number in the file and is not overwritten
        // by it.
        up->playerData.gameRuns += 1;
        EXPECT_TRUE(up->Save());
        return up;
    }
};

TEST_F(UserPreferencesTest, FirstStartWritesTheDefaultProfileAndTheSecondCountsARun) {
    LogCapture log;
    StartUp();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Local User Preferences doesn't exists"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LOAD GAME] Loaded local data"));
    std::string json = DecryptProfile();
    // Position 0 makes this a prefix test, which pins the order of the first fields as well as
    // their values.
    EXPECT_EQ(json.rfind(R"({"music":true,"sound":true,"displayedInterstitialAdsNumber":0,)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("gameRuns":1,)"), std::string::npos);
    EXPECT_NE(json.find(R"("money":500,"gems":30,)"), std::string::npos);
    // This is the fixture's fixed instant written as month/day/year in the UTC zone.
    EXPECT_NE(json.find(R"("saveDate":"03/14/2025 09:26:53",)"), std::string::npos);
    if (auto viaOpenSsl = OpenSslDecrypt(Path(kProfile))) {
        EXPECT_EQ(*viaOpenSsl, json);
    }

    // Only the data folder survives a restart, so a count of 2 can come from nowhere but the saved
    // file. Pointers to the earlier singleton are dead from here on.
    Restart();
    // Without this the capture would still hold the first start's message about the absent file,
    // and the EXPECT_FALSE below would fail.
    log.Clear();
    StartUp();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Local User Preferences doesn't exists"));
    EXPECT_NE(DecryptProfile().find(R"("gameRuns":2,)"), std::string::npos);
}

TEST_F(UserPreferencesTest, AProfileWrittenByAnotherToolLoadsUnchanged) {
    ASSERT_TRUE(DataFolder::WriteText(kProfile, test::kHandMadeProfileFile));
    UserPreferences* up = UserPreferences::instance();
    Frames(1);
    EXPECT_EQ(ToJson(up->playerData), test::kHandMadeProfileJson);
    // Written back unchanged, the game's file is byte for byte the other tool's.
    EXPECT_EQ(up->GetEncryptedPlayerData(), test::kHandMadeProfileFile);
    // The value is above 2147483647, the largest signed 32-bit number, so it survives only if it
    // is read and kept as unsigned.
    EXPECT_EQ(up->playerData.lootBoxesInInventory.lootBoxes.at(0).openingsCountWhenClickedToUnbox,
              4000000000u);
}

TEST_F(UserPreferencesTest, UnreadableProfileIsMovedAsideNeverLost) {
    // Well-formed ciphertext under the progress key: it passes the Base64 stage and fails only
    // when the profile's key is applied.
    const std::string wrongKey = *DES::EncryptToBase64(R"({"money":9999})", "Tqv3Wm8e");
    const std::string notJson = *DES::EncryptToBase64("money=9999", "Rz7xKd2u");
    const std::string jsonList = *DES::EncryptToBase64("[1,2,3]", "Rz7xKd2u");
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"not Base64", "%%% this is not a save %%%"},
        {"cut short", "QYejR1vrFwGfIc6LncosleSijxuDUAsy"},
        {"another key", wrongKey},
        {"not JSON", notJson},
        {"not an object", jsonList},
    };
    const std::string aside = "userPreferences.dat.unreadable-20250314T092653Z";
    // Created before the loop so that nothing logged at creation counts towards the single line
    // each case expects.
    UserPreferences::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(DataFolder::WriteText(kProfile, c.content));
        LogCapture log;
        PlayerData loaded = UserPreferences::instance()->LoadFromFile();
        // 500 is the default balance. The case with another key holds 9999, so this also shows
        // that nothing of the unreadable content gets through.
        EXPECT_EQ(loaded.money, 500);
        EXPECT_FALSE(DataFolder::Exists(kProfile));
        EXPECT_EQ(DataFolder::ReadText(aside), std::optional<std::string>(c.content));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("Could not read userPreferences.dat ("), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("moved it aside to " + aside), std::string::npos);
        // The next save writes a fresh file and leaves the set-aside one alone.
        UserPreferences::instance()->playerData = loaded;
        ASSERT_TRUE(UserPreferences::instance()->Save());
        EXPECT_EQ(DataFolder::ReadText(aside), std::optional<std::string>(c.content));
        // The clock stands still, so the next case needs the same set-aside name. If this copy
        // stayed, the next one would get a name ending in -2.
        DataFolder::Remove(aside);
    }
}

// A build whose key setting is missing must not take the player's profile for damaged.
TEST_F(UserPreferencesTest, WithoutItsKeyTheProfileIsNeitherMovedNorSavedOver) {
    const std::string saved = *DES::EncryptToBase64(R"({"money":9999})", "Rz7xKd2u");
    ASSERT_TRUE(DataFolder::WriteText(kProfile, saved));
    Resources::SetRoots({dir_});  // assets without the storage settings
    {
        LogCapture log;
        // Must follow SetRoots, so that the settings are read from the folder that has none.
        StorageSettings::Reload();
    }
    UserPreferences::instance();
    LogCapture log;
    PlayerData loaded = UserPreferences::instance()->LoadFromFile();
    EXPECT_EQ(loaded.money, 500);
    UserPreferences::instance()->playerData = loaded;
    // Loading fell back to the default profile with 500 money. Saving that would destroy the 9999
    // on disk, so Save has to refuse.
    EXPECT_FALSE(UserPreferences::instance()->Save());
    EXPECT_EQ(DataFolder::ReadText(kProfile), std::optional<std::string>(saved));
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".unreadable-"), std::string::npos) << entry.path();
}

TEST_F(UserPreferencesTest, ProfileThatCannotBeMovedAsideIsNeverSavedOver) {
    // Seven characters cannot be padded Base64, whose length is a multiple of four, so the load
    // fails at the first stage.
    ASSERT_TRUE(DataFolder::WriteText(kProfile, "damaged"));
    // Something already holds the set-aside name, so the rename fails.
    std::filesystem::create_directories(Path("userPreferences.dat.unreadable-20250314T092653Z"));
    UserPreferences* up = UserPreferences::instance();
    LogCapture log;
    up->playerData = up->LoadFromFile();
    EXPECT_FALSE(up->Save());
    EXPECT_EQ(DataFolder::ReadText(kProfile), std::optional<std::string>("damaged"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SAVE GAME] Not saving userPreferences.dat: it is unreadable and could "
                             "not be moved aside"));
    // Once the file is readable again (repaired by support), saving works.
    ASSERT_TRUE(DataFolder::WriteText(kProfile, test::kHandMadeProfileFile));
    // The refusal to save follows from the last load, so the repaired file is loaded again before
    // saving is tried.
    up->playerData = up->LoadFromFile();
    EXPECT_TRUE(up->Save());
}

TEST_F(UserPreferencesTest, QuarantineNeverReplacesAnEarlierCopy) {
    // All three moves happen at the same fixed second and therefore want the same name. The later
    // ones are numbered from -2.
    for (const char* content : {"first", "second", "third"}) {
        ASSERT_TRUE(DataFolder::WriteText("pgrs_1.bin", content));
        ASSERT_TRUE(SaveQuarantine::MoveAside("pgrs_1.bin", "test"));
    }
    const std::string base = "pgrs_1.bin.unreadable-20250314T092653Z";
    EXPECT_EQ(DataFolder::ReadText(base), std::optional<std::string>("first"));
    EXPECT_EQ(DataFolder::ReadText(base + "-2"), std::optional<std::string>("second"));
    EXPECT_EQ(DataFolder::ReadText(base + "-3"), std::optional<std::string>("third"));

    LogCapture log;
    // There is no pgrs_2.bin to move, so the call returns false and its message names the target
    // without a number.
    EXPECT_FALSE(SaveQuarantine::MoveAside("pgrs_2.bin", "missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not read pgrs_2.bin (missing) and could not move it aside to "
                             "pgrs_2.bin.unreadable-20250314T092653Z"));
}

TEST_F(UserPreferencesTest, LoadPrefersTheCloudRecordUnlessLocalPlayedLonger) {
    // The local record wins only when it is strictly longer: 3601 s against 3600 s keeps the local
    // 111, while a tie at 3600 s and a local 3599 s both give the remote 222.
    const struct {
        SerializableTimeSpan local, remote;
        int expectedMoney;
        const char* expectedLog;
    } cases[] = {
        {SerializableTimeSpan(1, 0, 1), SerializableTimeSpan(1, 0, 0), 111, "[LOAD GAME] Loaded local data"},
        {SerializableTimeSpan(1, 0, 0), SerializableTimeSpan(1, 0, 0), 222, "[LOAD GAME] Loaded remote data"},
        {SerializableTimeSpan(0, 59, 59), SerializableTimeSpan(1, 0, 0), 222,
         "[LOAD GAME] Loaded remote data"},
    };
    UserPreferences* up = UserPreferences::instance();
    for (const auto& c : cases) {
        ASSERT_TRUE(DataFolder::WriteText(
            kProfile, WithPlayTime(c.local.Hours(), c.local.Minutes(), c.local.Seconds(), 111)));
        PlayerData remote;
        remote.totalPlayTime = c.remote;
        remote.money = 222;
        up->remoteData = remote;
        LogCapture log;
        up->Load();
        EXPECT_EQ(up->playerData.money, c.expectedMoney) << c.expectedLog;
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.expectedLog));
        // Load uses up the remote record, so each round has to supply a new one.
        EXPECT_FALSE(up->remoteData);
        EXPECT_TRUE(up->loadingCompleted);
    }
}

TEST_F(UserPreferencesTest, PlayTimeClockAddsTenSecondsOfGameTimeInMemoryOnly) {
    UserPreferences* up = UserPreferences::instance();
    int ticks = 0, seconds = 0;
    GameActions::OnClockUpdateTick.Add([&](int s) {
        ++ticks;
        seconds += s;
    });
    up->StartRoutine(up->InitializePlayerData());
    up->StartRoutine(up->InitializePlayerData());  // a second run must not start a second clock
    // 39 frames of 0.25 s make 9.75 s, just short of a tick. The next two bring the total to 10.25
    // s and so cross the ten-second mark once.
    Frames(39, 0.25f);
    EXPECT_EQ(up->playerData.totalPlayTime.ToString(), "0:0:0");
    Frames(2, 0.25f);
    EXPECT_EQ(up->playerData.totalPlayTime.ToString(), "0:0:10");
    runtime_->time().timeScale = 0.0f;  // paused game: no play time
    // These 80 frames would be 20 s of play, or two ticks, if the clock ran on unscaled time.
    Frames(80, 0.25f);
    EXPECT_EQ(up->playerData.totalPlayTime.ToString(), "0:0:10");
    runtime_->time().timeScale = 1.0f;
    Frames(40, 0.25f);
    EXPECT_EQ(up->playerData.totalPlayTime.ToString(), "0:0:20");
    // A second clock would have doubled both this count and the play time.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(seconds, 20);
    EXPECT_FALSE(DataFolder::Exists(kProfile));
    // The action is static and the handler refers to local variables, so it must be gone before
    // they are.
    GameActions::OnClockUpdateTick.Clear();
}

TEST_F(UserPreferencesTest, CurrencyConsumesOnlyWhatTheBalanceCovers) {
    UserPreferences::instance();
    int moneyRaised = 0, gemsRaised = 0;
    PlayerCurrency::OnMoneyValueChanged.Register(this, "money", [&] { ++moneyRaised; });
    PlayerCurrency::OnGemsValueChanged.Register(this, "gems", [&] { ++gemsRaised; });
    const struct {
        bool (*consume)(int);
        int (*balance)();
        int* raised;
        // Both amounts are more than the starting balance: 600 against 500 money, and 31 against
        // 30 gems.
        int start, tooMuch;
    } cases[] = {
        {&PlayerCurrency::ConsumeMoney, &PlayerCurrency::Money, &moneyRaised, 500, 600},
        {&PlayerCurrency::ConsumeGems, &PlayerCurrency::Gems, &gemsRaised, 30, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.balance(), c.start);
        EXPECT_FALSE(c.consume(c.tooMuch));
        // A refused purchase changes nothing and so raises no event either.
        EXPECT_EQ(*c.raised, 0);
        EXPECT_EQ(c.balance(), c.start);
        // Spending the exact balance is allowed and leaves 0.
        EXPECT_TRUE(c.consume(c.start));
        EXPECT_EQ(c.balance(), 0);
        EXPECT_EQ(*c.raised, 1);
    }
    PlayerCurrency::AddMoney(120);
    PlayerCurrency::AddGems(10);
    EXPECT_EQ(PlayerCurrency::Money(), 120);
    EXPECT_EQ(PlayerCurrency::Gems(), 10);
    // One event from the successful purchase and one from the addition.
    EXPECT_EQ(moneyRaised, 2);
    EXPECT_EQ(gemsRaised, 2);
    EXPECT_TRUE(PlayerCurrency::HaveMoney(120));
    EXPECT_FALSE(PlayerCurrency::HaveGems(11));
    EXPECT_FALSE(DataFolder::Exists(kProfile));  // the wallet never saves by itself
    // The handlers count in local variables, so they are removed under the same owner and name
    // before the test ends.
    PlayerCurrency::OnMoneyValueChanged.Unregister(this, "money");
    PlayerCurrency::OnGemsValueChanged.Unregister(this, "gems");
}

TEST_F(UserPreferencesTest, WalletIsInertOnceTheProfileHasShutDown) {
    UserPreferences* up = UserPreferences::instance();
    runtime_->Destroy(&up->gameObject());
    // Destroy takes effect with the frame, after which up must not be used.
    Frames(1);
    LogCapture log;
    EXPECT_EQ(PlayerCurrency::Money(), 0);
    // A balance of 0 would cover a price of 0, so this false comes from the absent profile and not
    // from a lack of money.
    EXPECT_FALSE(PlayerCurrency::ConsumeMoney(0));
    PlayerCurrency::AddGems(5);  // no crash, nothing to change
}
