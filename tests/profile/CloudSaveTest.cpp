/*
 * Tests a file-backed saved-game service and the player profile that keeps its cloud copy there.
 * Requests are asynchronous: the service answers through a callback on a later frame, so tests
 * make a request, run Frames and then look at the result. The first fixture talks to the service
 * through Open, Commit and Read; the second goes through UserPreferences, whose saves and loads
 * chain an open with a commit or a read. Sign-in is static state, so the first fixture's SetUp and
 * each profile test set it before relying on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/services/cloud/SavedGameService.h"
#include "profile/DES.h"
#include "profile/UserPreferences.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {
using Bytes = SavedGameService::Bytes;
Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
}  // namespace

class SavedGameServiceTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        SavedGameService::SetSignedIn(true);
        games_ = &runtime_->GetOrAdd<SavedGameService>();
    }
    // Wraps the asynchronous open as a plain call. The callback writes into locals by reference,
    // so the two frames must deliver the answer before the function returns.
    SavedGameMetadata Open(const std::string& name, ConflictResolutionStrategy strategy,
                           SavedGameRequestStatus* status = nullptr) {
        SavedGameMetadata result;
        games_->OpenWithAutomaticConflictResolution(
            name, SavedGameDataSource::ReadCacheOrNetwork, strategy,
            [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
                if (status) *status = s;
                result = m;
            });
        Frames(2);
        return result;
    }
    // Passes no callback, so a refused commit goes unnoticed here and shows up when the test reads
    // the data back.
    void Commit(const SavedGameMetadata& game, const std::string& data, int playedMs) {
        SavedGameMetadataUpdate update;
        update.description = "d";
        update.playedTime = std::chrono::milliseconds(playedMs);
        games_->CommitUpdate(game, update, B(data), nullptr);
        Frames(2);
    }
    std::string Read(const SavedGameMetadata& game, SavedGameRequestStatus* status = nullptr) {
        // The placeholder tells a missing answer from an answer with no bytes, which tests compare
        // with an empty string.
        std::string out = "<no answer>";
        games_->ReadBinaryData(game, [&](SavedGameRequestStatus s, const Bytes& b) {
            if (status) *status = s;
            out.assign(b.begin(), b.end());
        });
        Frames(2);
        return out;
    }
    SavedGameService* games_ = nullptr;
};

TEST_F(SavedGameServiceTest, AnswersOnALaterFrameNeverInsideTheRequest) {
    int answers = 0;
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    games_->OpenWithAutomaticConflictResolution("slot", SavedGameDataSource::ReadCacheOrNetwork,
                                                ConflictResolutionStrategy::UseMostRecentlySaved,
                                                [&](SavedGameRequestStatus s, const SavedGameMetadata&) {
                                                    ++answers;
                                                    status = s;
                                                });
    EXPECT_EQ(answers, 0);
    // Frame is called by hand for the request's own frame, which shows that the answer waits for
    // the following one.
    games_->Frame(0.02f, 0.02f);  // the frame the request was made in
    EXPECT_EQ(answers, 0);
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(games_->PendingCount(), 0u);
}

TEST_F(SavedGameServiceTest, CommitsAndReadsBackUnderTheDataFolder) {
    SavedGameRequestStatus status{};
    SavedGameMetadata game = Open("slot", ConflictResolutionStrategy::UseLongestPlaytime, &status);
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_TRUE(game.isOpen);
    EXPECT_EQ(Read(game), "");  // a new saved game is empty
    Commit(game, "hello cloud", 65000);
    EXPECT_TRUE(std::filesystem::exists(Path("cloud/slot/data.bin")));

    SavedGameMetadata again = Open("slot", ConflictResolutionStrategy::UseLongestPlaytime);
    EXPECT_EQ(again.description, "d");
    EXPECT_EQ(again.totalTimePlayed, std::chrono::milliseconds(65000));
    // Unix time in milliseconds; in UTC it is the moment that the profile test expects spelled out
    // with 09:26:53.
    EXPECT_EQ(again.lastModifiedTimestamp, 1741944413000LL);
    EXPECT_EQ(Read(again), "hello cloud");
}

TEST_F(SavedGameServiceTest, RefusesWhatItCannotDo) {
    SavedGameRequestStatus status{};
    // A slot name becomes a folder under cloud, so one that climbs out of it is refused as bad
    // input.
    Open("../escape", ConflictResolutionStrategy::UseMostRecentlySaved, &status);
    EXPECT_EQ(status, SavedGameRequestStatus::BadInputError);

    // A file name alone is not enough: the metadata must come from an open. The refusal still
    // answers, with empty bytes.
    SavedGameMetadata neverOpened;
    neverOpened.filename = "slot";
    EXPECT_EQ(Read(neverOpened, &status), "");
    EXPECT_EQ(status, SavedGameRequestStatus::BadInputError);

    SavedGameMetadata game = Open("slot", ConflictResolutionStrategy::UseMostRecentlySaved);
    // The game was opened while signed in, so this shows that sign-in is checked again for the
    // read.
    SavedGameService::SetSignedIn(false);
    Read(game, &status);
    EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);

    SavedGameService::SetSignedIn(true);
    games_->SetForcedStatus(SavedGameRequestStatus::TimeoutError);
    Open("slot", ConflictResolutionStrategy::UseMostRecentlySaved, &status);
    EXPECT_EQ(status, SavedGameRequestStatus::TimeoutError);
}

TEST_F(SavedGameServiceTest, ConflictIsSettledByTheRequestedStrategy) {
    // Local copy: 10 min played, saved at t; the other device's: 5 min played, saved at t + 1 h.
    const struct {
        ConflictResolutionStrategy strategy;
        const char* kept;
    } cases[] = {
        {ConflictResolutionStrategy::UseLongestPlaytime, "local"},
        {ConflictResolutionStrategy::UseMostRecentlySaved, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ConflictResolutionStrategyName(c.strategy));
        // Starting without a cloud folder keeps the winner of the previous case out of this one.
        std::filesystem::remove_all(Path("cloud"));
        Commit(Open("slot", c.strategy), "local", 600000);
        SavedGameMetadata other;
        other.totalTimePlayed = std::chrono::milliseconds(300000);
        // 3600000 ms is one hour, so each copy wins under one strategy: 600000 ms played beats
        // 300000, and the later timestamp beats the earlier.
        other.lastModifiedTimestamp = 1741944413000LL + 3600000;
        ASSERT_TRUE(games_->PlaceConflictingCopy("slot", B("other"), other));
        // Opening settles the conflict and removes the stored second copy, so the read sees the
        // winner alone.
        EXPECT_EQ(Read(Open("slot", c.strategy)), c.kept);
        EXPECT_FALSE(std::filesystem::exists(Path("cloud/slot/conflict")));
    }
}

TEST_F(SavedGameServiceTest, SignedInSwitchFollowsTheSettingUntilSet) {
    SavedGameService::ResetSignedIn();
    EXPECT_FALSE(SavedGameService::IsSignedIn());  // assets/Config/CloudSave.json says signed out
    SavedGameService::SetSignedIn(true);
    EXPECT_TRUE(SavedGameService::IsSignedIn());
}

// --- the profile's cloud copy --------------------------------------------------------------------

class ProfileCloudTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        up_ = UserPreferences::instance();
        Frames(1);
    }
    UserPreferences* up_ = nullptr;
};

TEST_F(ProfileCloudTest, SignedOutPlayerGetsTheTwoRefusalLines) {
    SavedGameService::SetSignedIn(false);
    LogCapture log;
    // A refused load must still clear the waiting flag, or whoever waits on it would never go on.
    // No frame runs in between, so the refusal is immediate.
    up_->waitingForGPGS = true;
    up_->LoadRemote();
    EXPECT_FALSE(up_->waitingForGPGS);
    up_->SaveRemotePreferencessData("x");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LOAD GAME] User not authenticated, remote load failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SAVE GAME] User not authenticated, remote save failed"));
    EXPECT_FALSE(up_->HaveSaveRemotePermission());
}

TEST_F(ProfileCloudTest, SaveThenLoadBringsTheCloudRecordIn) {
    SavedGameService::SetSignedIn(true);
    up_->playerData.money = 4321;
    up_->playerData.totalPlayTime = SerializableTimeSpan(3, 0, 0);
    up_->playerData.playerName = "Ada";
    up_->playerData.userId = "user-8c41f0";
    LogCapture log;
    up_->TestSave();
    // A save is an open followed by a commit, each answered on a later frame, so four frames cover
    // the chain.
    Frames(4);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SAVE GAME] Open file succeded"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SAVE GAME] Saved Game with status: Success"));

    // The saved game holds the profile container and says when and how long.
    auto& games = runtime_->GetOrAdd<SavedGameService>();
    SavedGameMetadata meta;
    games.OpenWithAutomaticConflictResolution(
        UserPreferences::GPGSSaveName, SavedGameDataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseMostRecentlySaved,
        [&](SavedGameRequestStatus, const SavedGameMetadata& m) { meta = m; });
    Frames(2);
    EXPECT_EQ(meta.description, "Saved game at 03/14/2025 09:26:53");
    EXPECT_EQ(meta.totalTimePlayed, std::chrono::hours(3));
    EXPECT_TRUE(std::filesystem::exists(Path("cloud/Vantor_Kell/data.bin")));

    // With the local record blank, the values checked below must come from the cloud copy.
    up_->playerData = PlayerData{};  // the local profile knows nothing of it
    up_->waitingForGPGS = true;
    up_->LoadRemote();
    Frames(4);
    EXPECT_FALSE(up_->waitingForGPGS);
    ASSERT_TRUE(up_->remoteData);
    EXPECT_EQ(up_->remoteData->money, 4321);
    EXPECT_EQ(up_->remoteData->userId, "user-8c41f0");
    // The log shows the record it read, but not who the player is.
    PlayerData shown = *up_->remoteData;
    shown.playerName = shown.userId = "(hidden)";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LOAD GAME] Loaded game: " + ToJson(shown)));
    EXPECT_EQ(log.Count("user-8c41f0"), 0);
    EXPECT_EQ(log.Count("Ada"), 0);
    // LoadRemote has filled remoteData, and Load adopts it because its 3 hours of play exceed the
    // blank record's 0.
    up_->Load();  // no local file: 0 played < 3 h
    EXPECT_EQ(up_->playerData.money, 4321);
}

TEST_F(ProfileCloudTest, CloudSavesNeedAMinuteBetweenThem) {
    SavedGameService::SetSignedIn(true);
    EXPECT_TRUE(up_->HaveSaveRemotePermission());
    up_->SaveRemote(up_->GetEncryptedPlayerData());
    EXPECT_FALSE(up_->HaveSaveRemotePermission());
    // These frames finish the first save, so its log lines fall outside the capture below.
    Frames(4);
    now_ += std::chrono::seconds(30);
    LogCapture log;
    // This attempt comes 30 s after the save and is dropped without a log line. It does not
    // restart the minute: 30 s later the full 60 have passed and saving is allowed.
    up_->TestSave();
    Frames(4);
    // The message is evaluated on failure alone, when there is at least one line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    now_ += std::chrono::seconds(30);
    EXPECT_TRUE(up_->HaveSaveRemotePermission());
}

TEST_F(ProfileCloudTest, ReadFailuresLeaveTheLocalRecordInUse) {
    SavedGameService::SetSignedIn(true);
    auto& games = runtime_->GetOrAdd<SavedGameService>();
    const struct {
        std::optional<SavedGameRequestStatus> forced;
        std::string cloudData;
        LogLevel level;
        std::string line;
        bool dataIsAFolder = false;  // reading one threw out of the game
    } cases[] = {
        {SavedGameRequestStatus::TimeoutError, "", LogLevel::Warning,
         "[LOAD GAME] Failed to open file, status: TimeoutError"},
        {std::nullopt, "", LogLevel::Info, "[LOAD GAME] Loaded empty string - returning"},
        {std::nullopt, "garbage, not a container", LogLevel::Error,
         "[LOAD GAME] Cannot decode the remote save: the text is not valid Base64"},
        {std::nullopt, "", LogLevel::Info, "[LOAD GAME] Loaded empty string - returning", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove_all(Path("cloud"));
        if (!c.cloudData.empty()) {
            SavedGameMetadata other;
            // The cloud folder was just removed, so no local copy competes and the placed one is
            // what the open settles on. This plants arbitrary bytes as the cloud save.
            ASSERT_TRUE(games.PlaceConflictingCopy(UserPreferences::GPGSSaveName, B(c.cloudData), other));
        }
        if (c.dataIsAFolder)
            std::filesystem::create_directories(std::filesystem::path(Path("cloud")) /
                                                UserPreferences::GPGSSaveName / "data.bin");
        // An empty optional lifts the status forced by the previous case.
        games.SetForcedStatus(c.forced);
        LogCapture log;
        up_->LoadRemote();
        Frames(4);
        EXPECT_TRUE(log.Contains(c.level, c.line));
        EXPECT_FALSE(up_->remoteData);
        EXPECT_FALSE(up_->waitingForGPGS);
    }
    games.SetForcedStatus(SavedGameRequestStatus::InternalError);
    LogCapture log;
    up_->SaveRemotePreferencessData("x");
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SAVE GAME] Cannot open file, status: InternalError"));
}

TEST_F(ProfileCloudTest, AnswerAfterTheProfileIsGoneIsDropped) {
    SavedGameService::SetSignedIn(true);
    auto& games = runtime_->GetOrAdd<SavedGameService>();
    up_->LoadRemote();
    // The open is still pending when the profile is destroyed, so its callback must notice that
    // before using the profile.
    runtime_->Destroy(&up_->gameObject());
    LogCapture log;
    Frames(4);  // the open answer finds no profile: no read follows, nothing is touched
    EXPECT_EQ(games.PendingCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Saved games] Open 'Vantor_Kell': Success"));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("[LOAD GAME]"), std::string::npos) << line.text;
}
