// The game's clip list against the sounds the game asks for and the recipes that render them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Returns the clip names in file order and checks on the way that each clip's file name follows
// from its name. A missing or unreadable library gives an empty list, so callers must not take an
// empty result for a pass.
std::vector<std::string> LibraryNames() {
    std::ifstream in(fs::path(VK_SOURCE_ASSETS_DIR) / "AudioLibrary.json");
    std::vector<std::string> names;
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested on
    // the next line.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("clips")) return names;
    for (const auto& clip : json["clips"]) {
        names.push_back(clip.value("name", ""));
        EXPECT_EQ(clip.value("file", ""), "Audio/" + names.back() + ".wav");
    }
    return names;
}
}  // namespace

TEST(AudioAssets, EverySoundTheGameAsksForIsListedOnceWithARecipe) {
    const auto names = LibraryNames();
    ASSERT_FALSE(names.empty());
    const std::set<std::string> listed(names.begin(), names.end());
    // The set drops repeats, so a smaller size means that a name is listed twice.
    EXPECT_EQ(listed.size(), names.size()) << "clip names are look-up keys";

    // The check goes one way: a clip the library lists beyond these is no error here, but it still
    // needs a recipe below.
    const char* wanted[] = {"snd_button",
                            "snd_locked",
                            "snd_splashscreen",
                            "snd_level_start",
                            "snd_win",
                            "snd_win_bonus",
                            "snd_lose",
                            "snd_death_hostage",
                            "snd_lighting_bolt_start",
                            "snd_lighting_bolt_destruction_on_death",
                            "snd_grenade_throw",
                            "snd_potion_ricochet",
                            "snd_potion_and_debris_explode",
                            "snd_bazooka_release",
                            "snd_bazooka_touch_wall",
                            "snd_bazooka_explode",
                            "snd_knight_hit",
                            "snd_trampoline_jump",
                            "snd_force_field_activate",
                            "snd_force_field_deactivate",
                            "snd_laser_idle_loop",
                            "snd_laser_collision_loop",
                            "snd_activate_button_in_level",
                            "snd_lever_on",
                            "snd_lever_off",
                            "snd_hit_metal_box",
                            "snd_hit_metal_box_destroy",
                            "snd_wood_chest_destroy",
                            "snd_tnt_explode",
                            "snd_hit_glass",
                            "snd_physical_object_hit",
                            "snd_balloon_pop",
                            "snd_coin",
                            "snd_time_end",
                            "snd_wheel_tick",
                            "snd_wheel_tick_end",
                            "snd_wheel_bonus",
                            "snd_wheel_prize_panel",
                            "snd_wheel_duplicate",
                            "msc_game_1",
                            "msc_game_2"};
    for (const char* name : wanted) EXPECT_TRUE(listed.count(name)) << name;

    for (const auto& name : names)
        EXPECT_TRUE(fs::exists(fs::path(VK_SOURCE_ASSETS_DIR) / "Audio" / (name + ".txt")))
            << name << " has no recipe";
}

TEST(AudioAssets, NumberedVariantsRunFromOneWithoutGapsOrStrangers) {
    const auto names = LibraryNames();
    // Callers pick 1 … count, where count is every clip whose name contains the prefix.
    const std::map<std::string, int> variants = {
        {"snd_death_enemy_", 4}, {"snd_rock_enemy_", 3}, {"snd_lighting_bolt_ricochet_", 2}};
    for (const auto& [prefix, count] : variants) {
        SCOPED_TRACE(prefix);
        std::set<std::string> found;
        // The prefix is looked for anywhere in the name, as the callers' count does. A stray
        // "snd_death_enemy_4b" would raise that count to 5 and make a caller ask for a number 5
        // that does not exist; here it makes the two sets differ, as would a gap.
        for (const auto& name : names)
            if (name.find(prefix) != std::string::npos) found.insert(name);
        std::set<std::string> expected;
        for (int n = 1; n <= count; ++n) expected.insert(prefix + std::to_string(n));
        EXPECT_EQ(found, expected);
    }
}

TEST(AudioAssets, MusicRecipesLoopForAtLeastAMinute) {
    for (const char* track : {"msc_game_1", "msc_game_2"}) {
        SCOPED_TRACE(track);
        std::ifstream in(fs::path(VK_SOURCE_ASSETS_DIR) / "Audio" / (std::string(track) + ".txt"));
        ASSERT_TRUE(in);
        std::string line, first;
        double tempo = 0, beats = 4;
        bool loop = false;
        // Bars are gathered in two steps, per pattern and then per section, so a recipe has to
        // define its patterns before the sections that use them. An unknown name reads as 0 bars
        // and shortens the total.
        std::map<std::string, int> patternBars, sectionBars;
        std::vector<std::string> song;
        std::string pattern;
        while (std::getline(in, line)) {
            // A trailing comment needs a space before its #, so a # inside a word is kept.
            if (auto hash = line.find(" #"); hash != std::string::npos) line.resize(hash);
            if (!line.empty() && line[0] == '#') continue;
            std::istringstream words(line);
            std::string key;
            if (!(words >> key)) continue;
            if (first.empty()) first = key;
            // Until "end", lines belong to the open pattern, so a word there that looks like a
            // setting is not read as one.
            if (!pattern.empty()) {
                if (key == "end") {
                    pattern.clear();
                    continue;
                }
                // Counts the bar lines that stand as separate words: "a b | c d |" adds 2. The
                // word is cleared before each read, so a failed read at the end of the line leaves
                // it empty and stops the loop.
                for (std::string w = key; !w.empty(); w.clear(), words >> w)
                    if (w == "|") ++patternBars[pattern];
                continue;
            }
            if (key == "tempo")
                words >> tempo;
            else if (key == "beats")
                words >> beats;
            else if (key == "loop")
                loop = true;
            else if (key == "pattern")
                words >> pattern;
            else if (key == "section") {
                // Patterns in a section sound together, so the longest sets its length: 4 and 8
                // bars make 8.
                std::string name, p;
                words >> name;
                while (words >> p) sectionBars[name] = std::max(sectionBars[name], patternBars[p]);
            } else if (key == "song") {
                for (std::string s; words >> s;) song.push_back(s);
            }
        }
        EXPECT_EQ(first, "music");
        EXPECT_TRUE(loop);
        // The tempo is a divisor below, so a recipe without one must stop here.
        ASSERT_GT(tempo, 0);
        int bars = 0;
        // A section named several times in the song counts each time.
        for (const auto& s : song) bars += sectionBars[s];
        // Bars times beats gives beats, and 60 / tempo is the seconds per beat: 32 bars of 4 beats
        // at tempo 120 last 64 s and pass, 28 bars last 56 s and fail.
        EXPECT_GE(bars * beats * 60.0 / tempo, 60.0);
    }
}
