// The reward loop played in the real game, headless, from a fresh profile (500 coins) through the
// menus by an input script: the skins menu, a spin, the skin claimed and equipped from its tile;
// a second wheel whose spin finds too few coins and opens the shop, a coin pack bought through the
// store sheet, the spin after it; and the skin worn in the next level. The seed fixes the draws
// (--ads fill takes none): with seed 46 the first spin wins skin_005_body (the fifth common outfit,
// the tile at the start of the second row) and the second lands on it again. A change to the
// wheel's pool or its draws moves those landings; then pick a seed that plays the same story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/Resources.h"
#include "profile/SaveTool.h"
#include "profile/StorageSettings.h"
#include "rewards/PrizePool.h"
#include "skins/SkinData.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace vk;

namespace {

constexpr const char* kScript =
    "3 tap SkinsButton\n"
    "5 tap WheelButton\n"
    "7 tap SpinButton\n"
    "17 tap ClaimButton\n"
    "19 down 100 690\n"  // the tile of the skin just won
    "19.05 up 100 690\n"
    "20.5 tap WheelButton\n"
    "22.5 tap SpinButton\n"  // 0 coins left: the shop
    "24.5 tap CoinPack1\n"
    "28.5 tap ShopCloseButton\n"
    "30.5 tap SpinButton\n"
    "41.5 tap ClaimButton\n"
    "44 tap BackButton\n";

class RewardLoopRunTest : public ::testing::Test {
protected:
    test::ProgramRun Run(const std::string& options, const std::string& script) {
        const std::filesystem::path file = folder_.path() / "script.txt";
        std::ofstream(file) << script;
        return test::RunProgram(std::string("'") + VK_VANTOR_EXE + "' --headless --ads fill " + options +
                                " --data-dir '" + (folder_.path() / "data").string() + "' --script '" +
                                file.string() + "' 2>&1");
    }
    nlohmann::json Profile() {
        std::istringstream in;
        std::ostringstream out, err;
        const std::string file = (folder_.path() / "data" / "userPreferences.dat").string();
        const std::vector<std::string> previous = Resources::Roots();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        StorageSettings::Reload();
        const int status = SaveTool::Run({"decrypt", file}, in, out, err);
        const PrizePool pool = PrizePool::Load();
        refundCommon_ = pool.RefundFor(SkinGrade::COMMON);
        spinPrice_ = pool.SpinPrice;
        Resources::SetRoots(previous);
        StorageSettings::Reload();
        EXPECT_EQ(status, 0) << err.str();
        const nlohmann::json profile = nlohmann::json::parse(out.str(), nullptr, false);
        return profile.is_object() ? profile : nlohmann::json::object();
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    test::TempFolder folder_{"vk-reward-loop"};
    int refundCommon_ = 0;
    int spinPrice_ = 0;
};

}  // namespace

TEST_F(RewardLoopRunTest, SpinClaimEquipThenTheShopAPackADuplicatePaidInCoinsAndTheSkinInTheNextLevel) {
    std::filesystem::create_directories(folder_.path() / "data");
    const test::ProgramRun run = Run("--seconds 46 --seed 46 --store approve", kScript);
    ASSERT_EQ(run.status, 0) << "every tap found its button\n" << run.out;

    // One skin won; the second landing on it paid coins instead of a second unlock.
    EXPECT_EQ(
        Count(run.out, "skin_unlock {\"skin_name\":\"skin_005_body\",\"unlock_type\":\"random_currency\"}"),
        1)
        << run.out;
    EXPECT_EQ(Count(run.out, "skin_unlock"), 1) << run.out;
    // The shop the wheel opened sold one pack through the store sheet.
    EXPECT_EQ(Count(run.out, "store-event product=vex_iap_coins1 event=purchased"), 1) << run.out;

    const nlohmann::json profile = Profile();
    const std::vector<std::string> unlocked = profile.value("unlockedSkinsNames", std::vector<std::string>{});
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "skin_005_body"), unlocked.end());
    bool worn = false;
    for (const nlohmann::json& e : profile.value("equippedSkins", nlohmann::json::array()))
        worn = worn || e.value("name", "") == "skin_005_body";
    EXPECT_TRUE(worn) << "equipped from its tile and saved: " << profile.dump();
    // 500 to start, two spins, the pack's 3000 and the duplicate's refund.
    EXPECT_EQ(profile.value("money", -1), 500 - 2 * spinPrice_ + 3000 + refundCommon_);

    // The next level is played in the skin the player put on.
    std::ifstream shot(std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/Level1.txt");
    std::ostringstream level;
    level << shot.rdbuf();
    const test::ProgramRun played = Run("--mode standard --level 1 --exit-on-end --seconds 30", level.str());
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("\"result\":\"win\",\"time\""), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("\"skin_name\":\"skin_005_body;"), std::string::npos) << played.out;
}
