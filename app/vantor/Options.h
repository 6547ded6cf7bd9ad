#pragma once
// Command-line options of the game executable.
#include <optional>
#include <string>
#include <vector>

namespace vk {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string script;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string scene;
    std::string dataDir;
    std::string assetsOverlay;  // a folder searched before the game's own assets
    std::string language;
    std::string region;
    std::string logFile;
    std::optional<unsigned> seed;
    std::string screenshot;
    std::optional<double> screenshotAt;
    // Safe-area insets in pixels: left, top, right, bottom.
    std::optional<std::vector<float>> safeArea;
    std::string mode;  // "standard" or "rocket"
    std::optional<int> level;
    std::optional<int> bonus;         // a bonus level's number, from 1
    std::optional<int> throughLevel;  // play on from --level to this one after each win
    std::string scriptDir;            // each level K's script is <dir>/Level<K>.txt, timed from its start
    bool exitOnEnd = false;
    bool tutorials = false;  // with --level: the level's tutorial opens as it would from the menus
    bool cloudSignedIn = false;
    bool fullscreen = false;
    bool frameTime = false;      // the frame-time overlay from the first frame
    bool reportStartUp = false;  // print when the first frame is drawn and the menu takes input, then end
    std::string ads;             // "fill", "no-fill", "slow" or "fail": the local ad network's behaviour
    bool adsAutoClose = false;
    bool openLinks = false;  // hand opened addresses to the system's browser, not only the log
    std::string store;       // "approve", "decline" or "fail": the local store answers its sheet by itself
    std::string now;         // "2027-01-03T10:00": the local date and time the run starts at
};

// Parses argv (without the program name). On a bad option returns nothing and sets `error` to a
// one-line message that names the option.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* OptionsHelp();

}  // namespace vk
