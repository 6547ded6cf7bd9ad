/*
 * Turns the game's command line into an Options value, or into one error message and no value. A
 * single loop reads the arguments, checking each value on its own as it is stored. The rules
 * between options come after the loop, so the order in which they are typed does not matter.
 * RunGame leans on these checks: it dereferences the level, the mode and the parsed clock time
 * without testing them again.
 */
#include "app/vantor/Options.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "localization/GameLanguage.h"
#include "platform/core/CommandLine.h"
#include "profile/LocalClock.h"

namespace vk {
namespace {
// Succeeds only if the whole string is a number: "5s" converts to 5 but uses one character of two,
// so it is refused. Empty or out-of-range text makes stod throw, which also counts as failure. The
// output may have been written even when the result is false. Words such as "inf" and "nan" do
// convert, so a caller that needs a finite number must check for it.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
// Decimal counterpart of ParseDouble with the same whole-string rule: "12" passes, while "12.5"
// stops at the point and fails. Negative numbers pass, so range checks are left to the caller.
bool ParseLong(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
// A device language the game has a table for; the Chinese variants fold onto Chinese.
bool IsGameLanguageName(const std::string& name) {
    const SystemLanguage language = SystemLanguageFromName(name);
    if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional)
        return true;
    return GameLanguage::IsAvailable(language);
}

// Builds the list for the error message from the game's own language table, so the message follows
// the table when a language is added.
std::string GameLanguageNames() {
    std::string names;
    for (SystemLanguage language : GameLanguage::availableLanguages())
        names += (names.empty() ? "" : ", ") + std::string(SystemLanguageName(language));
    return names;
}
}  // namespace

// Fixed text, kept in step with ParseOptions by hand, including the language names. In this raw
// string a closing parenthesis directly followed by a double quote would end the text early.
const char* OptionsHelp() {
    return R"(Usage: vantor [options]
  --headless              no window, no audio device; frames advance at the fixed step as fast as possible
  --seconds S             quit after S seconds of game time
  --frames N              quit after N frames
  --script FILE           scripted input (see README: "<seconds> down|move|up <x> <y>", "-world" forms, "key <Name>",
                          "tap <ObjectName>"; a tap with nothing of that name on screen ends the run, status 4)
  --window WxH            screen size in pixels (default 540x960); sets the aspect ratio in headless runs too
  --fullscreen            start in full screen (F11 toggles)
  --safe-area L,T,R,B     simulate a notched phone: safe-area insets in pixels
  --scene NAME            start in that scene instead of the loading scene
  --mode standard|rocket  with --level or --bonus: the catalogue (default standard)
  --level N               open the game room on that level directly (no menus)
  --bonus N               open the bonus room on bonus level N of the mode (1 = the one after level 10
                          of world 1, 2 = after level 20, 3 = after level 10 of world 2, ...)
  --tutorials             with --level: a level with a tutorial opens with it, as from the menus (without,
                          a level started here goes straight to play)
  --exit-on-end           with --level or --bonus: exit when the level ends (status 3 when it never does);
                          with a --script and neither: the same for the first level the script starts from the menus
  --through-level M       with --level N: after each level's end the next one opens (through the loading
                          screen) until level M has been played (status 3 if any ended undecided)
  --script-dir DIR        with --level: level K plays DIR/Level<K>.txt (DIR/LevelRocket<K>.txt in the
                          rocket mode), its times counted from the moment that level's game room opens
  --data-dir DIR          folder for saves (default $XDG_DATA_HOME/vantor-kell, the player's own
                          saves, also in headless runs: give a folder of its own for experiments)
  --assets DIR            a folder searched before the game's own assets: a file there stands in for
                          the shipped one of the same path (a changed level, a damaged file)
  --language NAME         pretend the device language is NAME: English, Chinese, German, Portuguese,
                          Spanish, Japanese, Russian, Polish or French
  --region CODE           pretend the device region is CODE (PL, US, ...)
  --cloud-signed-in       sign in to the local cloud-save stand-in
  --seed N                seed of the random generator (deterministic runs)
  --log FILE              also write the log to FILE
  --screenshot FILE       write a PNG of the frame at the end of the run (or at --screenshot-at); with
                          --headless the frames are drawn off-screen in software so the picture is real
  --screenshot-at S       take the screenshot after S seconds of real time (the fixed steps when headless);
                          without --seconds or --frames the run ends there
  --frame-time            show the frame-time overlay (windowed runs)
  --report-start-up       print the clock (CLOCK_MONOTONIC nanoseconds) at the first drawn frame and
                          when the main menu takes input, then end the run (the start-up bench)
  --ads fill|no-fill|slow|fail  how the local ad network answers this run (default: assets/Config/Ads.json)
  --ads-auto-close        every advert closes by itself as soon as it may (a rewarded one once it has paid)
  --store approve|decline|fail  the local store answers its purchase sheet by itself
  --open-links            addresses the game opens (store pages, the privacy policy) go to the
                          system's browser; without it they are only logged
  --now YYYY-MM-DDTHH:MM  start the run's clock at that local date and time (it runs on from there);
                          the daily bonus and everything else that reads the date see it
  --help                  this text
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    CommandLine line(args);
    while (line.Next()) {
        // Must still hold the option's name after a value has been read, because branches shared
        // by several options compare it again and put it in their messages.
        const std::string& a = line.current();
        // Fetches the current option's value. On failure it passes on the reader's message, so the
        // branches need only return nullopt.
        auto value = [&](std::string& out) {
            if (line.Value(out)) return true;
            error = line.error();
            return false;
        };
        std::string v;
        if (line.IsHelp()) {
            // Parsing goes on after the help flag, so a bad argument further along still gives an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--exit-on-end") {
            o.exitOnEnd = true;
        } else if (a == "--tutorials") {
            o.tutorials = true;
        } else if (a == "--cloud-signed-in") {
            o.cloudSignedIn = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-time") {
            o.frameTime = true;
        } else if (a == "--report-start-up") {
            o.reportStartUp = true;
        } else if (a == "--ads-auto-close") {
            o.adsAutoClose = true;
        } else if (a == "--open-links") {
            o.openLinks = true;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "fill" && v != "no-fill" && v != "slow" && v != "fail") {
                error = "--ads: '" + v + "' is not fill, no-fill, slow or fail";
                return std::nullopt;
            }
            o.ads = v;
        } else if (a == "--store") {
            if (!value(v)) return std::nullopt;
            if (v != "approve" && v != "decline" && v != "fail") {
                error = "--store: '" + v + "' is not approve, decline or fail";
                return std::nullopt;
            }
            o.store = v;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            // Parsed here only to refuse bad input; the text itself is stored. StartClockAt parses
            // it again and dereferences the result unchecked, so it depends on this test.
            if (!LocalClock::ParseIso(v)) {
                error = "--now: '" + v + "' is not a local date and time like 2027-01-03T10:00";
                return std::nullopt;
            }
            o.now = v;
        } else if (a == "--seconds" || a == "--screenshot-at") {
            if (!value(v)) return std::nullopt;
            double d = 0;
            // The finite check is needed because the parser lets infinity and NaN through, and NaN
            // would also slip past the comparison with zero. Zero itself is accepted.
            if (!ParseDouble(v, d) || !std::isfinite(d) || d < 0) {
                error = a + ": '" + v + "' is not a number of seconds";
                return std::nullopt;
            }
            (a == "--seconds" ? o.seconds : o.screenshotAt) = d;
        } else if (a == "--frames" || a == "--level" || a == "--bonus" || a == "--through-level" ||
                   a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            const bool numbered = a == "--level" || a == "--bonus" || a == "--through-level";
            // Level numbers are cast to int below, and the seed to unsigned, so each limit is the
            // largest value its cast can hold. The frame count shares the seed's limit. Thus
            // --seed 4294967295 passes and 4294967296 is refused, while --level 0 fails on the
            // lower bound of 1.
            const long long most = numbered ? 2147483647LL : 4294967295LL;
            if (!ParseLong(v, n) || n < 0 || (numbered && n < 1) || n > most) {
                error = a + ": '" + v + "' is not a valid " + (numbered ? "level number" : "count");
                return std::nullopt;
            }
            if (a == "--frames")
                o.frames = n;
            else if (a == "--level")
                o.level = static_cast<int>(n);
            else if (a == "--bonus")
                o.bonus = static_cast<int>(n);
            else if (a == "--through-level")
                o.throughLevel = static_cast<int>(n);
            else
                o.seed = static_cast<unsigned>(n);
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which fails the whole-string rule. The tests run left to right, so the
            // substrings are taken only once an x has been found, and the sizes are compared only
            // after both have parsed.
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window: '" + v + "' is not a size like 540x960";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            std::vector<float> insets;
            std::stringstream ss(v);
            std::string part;
            // Splits on commas in the order left, top, right, bottom, so "0,88,0,34" is 88 pixels
            // at the top and 34 at the bottom.
            while (std::getline(ss, part, ',')) {
                double d = 0;
                if (!ParseDouble(part, d) || d < 0) {
                    // Emptying the list sends a bad part to the same error as a wrong count.
                    // Without it, four good parts followed by a bad one would pass the size check.
                    insets.clear();
                    break;
                }
                insets.push_back(static_cast<float>(d));
            }
            if (insets.size() != 4) {
                error = "--safe-area: '" + v + "' is not four insets in pixels like 0,88,0,34";
                return std::nullopt;
            }
            o.safeArea = insets;
        } else if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            if (v != "standard" && v != "rocket") {
                error = "--mode: '" + v + "' is not standard or rocket";
                return std::nullopt;
            }
            o.mode = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            std::error_code ec;
            // The error_code overload returns false for a path that is missing or cannot be read,
            // instead of throwing.
            if (!std::filesystem::is_directory(v, ec)) {
                error = "--assets: '" + v + "' is not a folder";
                return std::nullopt;
            }
            o.assetsOverlay = v;
        } else if (a == "--script" || a == "--script-dir" || a == "--scene" || a == "--data-dir" ||
                   a == "--language" || a == "--region" || a == "--log" || a == "--screenshot") {
            // These values are stored as typed. The language is checked after the loop, the scene
            // in RunGame. RunGame tests these strings for being empty, so an empty value counts as
            // the option not being given.
            if (!value(v)) return std::nullopt;
            if (a == "--script")
                o.script = v;
            else if (a == "--script-dir")
                o.scriptDir = v;
            else if (a == "--scene")
                o.scene = v;
            else if (a == "--data-dir")
                o.dataDir = v;
            else if (a == "--language")
                o.language = v;
            else if (a == "--region")
                o.region = v;
            else if (a == "--log")
                o.logFile = v;
            else
                o.screenshot = v;
        } else {
            // Each option needs its own branch above; whatever matches none of them ends the parse
            // here.
            error = line.Unknown();
            return std::nullopt;
        }
    }
    // From here on the rules concern combinations, and the first one broken decides the message.
    if (o.screenshotAt && o.screenshot.empty()) {
        error = "--screenshot-at needs --screenshot FILE";
        return std::nullopt;
    }
    if (o.level && o.bonus) {
        error = "--level and --bonus cannot go together (one room opens)";
        return std::nullopt;
    }
    const bool oneLevel = o.level || o.bonus;
    // The default is filled in only when a level or bonus is asked for. A mode that is set without
    // either must therefore have been typed by the user, which is what the next test refuses.
    // Setting the default any earlier would make a plain run without options fail there.
    if (oneLevel && o.mode.empty()) o.mode = "standard";
    if (!o.mode.empty() && !oneLevel) {
        error = "--mode needs --level N or --bonus N";
        return std::nullopt;
    }
    // With a script the option is allowed without a level, because the script can start one from
    // the menus and RunGame then watches for its end.
    if (o.exitOnEnd && !oneLevel && o.script.empty()) {
        error = "--exit-on-end needs --level N or --bonus N (it ends the run when that level ends)";
        return std::nullopt;
    }
    // Also guards the dereference of the level in the next test, and the one in RunGame where the
    // first level's script path is built. If both options lack a level, the message names
    // --through-level.
    if ((o.throughLevel || !o.scriptDir.empty()) && !o.level) {
        error = std::string(o.throughLevel ? "--through-level" : "--script-dir") + " needs --level N";
        return std::nullopt;
    }
    // Equal numbers are allowed: --level 5 --through-level 5 plays just level 5, the same as
    // leaving the second option out.
    if (o.throughLevel && *o.throughLevel < *o.level) {
        error = "--through-level: level " + std::to_string(*o.throughLevel) + " comes before --level " +
                std::to_string(*o.level);
        return std::nullopt;
    }
    // RunGame would otherwise load the single script for the first level and switch to the
    // folder's scripts for the next ones.
    if (!o.script.empty() && !o.scriptDir.empty()) {
        error = "--script and --script-dir exclude each other (one script, or one for each level)";
        return std::nullopt;
    }
    // An empty language means the device's own is kept, so only a given name is checked.
    if (!o.language.empty() && !IsGameLanguageName(o.language)) {
        error = "--language: '" + o.language + "' is not one of " + GameLanguageNames();
        return std::nullopt;
    }
    return o;
}

}  // namespace vk
