/*
 * Plays back recorded or hand-written input: text is checked line by line into a list of timed
 * events, and Feed injects those that have come due into the input state. Load only adds the file
 * handling in front of Parse. Checking happens up front, so a malformed line rejects the whole
 * script before any event is played. Feed keeps its place between calls, and a tap spans two of
 * them, so it is meant to be called once per frame.
 */
#include "platform/core/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"

namespace vk {

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double last = 0.0;
    // Errors read "source:line: reason". Returning nullopt from here lets a check report and leave
    // Parse in one statement.
    auto fail = [&](const std::string& what) {
        error = source + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows, and they
        // also use up the line limit.
        ++number;
        if (number > kMaxLines) return fail("more than " + std::to_string(kMaxLines) + " lines");
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string timeWord;
        if (!(words >> timeWord)) continue;
        InputScriptEvent e;
        e.line = number;
        try {
            size_t used = 0;
            e.time = std::stod(timeWord, &used);
            // stod stops at the first character it cannot use: "1.5s" parses as 1.5 with 3 of 4
            // characters used, and is refused here. Text with no number at all, or one too large
            // for a double, throws instead.
            if (used != timeWord.size()) return fail("'" + timeWord + "' is not a time in seconds");
        } catch (...) {
            return fail("'" + timeWord + "' is not a time in seconds");
        }
        // stod accepts "nan" and "inf". NaN must be caught before the comparisons below, which
        // would all be false for it and let it through.
        if (!std::isfinite(e.time)) return fail("'" + timeWord + "' is not a time in seconds");
        if (e.time < 0) return fail("a time cannot be negative");
        if (e.time > kMaxTime)
            return fail("'" + timeWord + "' is later than " + std::to_string(static_cast<int>(kMaxTime)) +
                        " seconds");
        // Feed stops at the first event that is not yet due, so it relies on this order. Equal
        // times are allowed and keep their order in the script.
        if (e.time < last) return fail("times must not go backwards");
        last = e.time;
        std::string verb;
        if (!(words >> verb)) return fail("an event is missing after the time");
        if (verb == "key") {
            e.kind = InputScriptEvent::Kind::Key;
            if (!(words >> e.key)) return fail("'key' needs a key name");
            if (!Input::IsKeyName(e.key)) return fail("unknown key '" + e.key + "'");
        } else if (verb == "tap") {
            e.kind = InputScriptEvent::Kind::Tap;
            // Reads a single word, so an object name containing a space fails at the check for
            // extra words below.
            if (!(words >> e.key)) return fail("'tap' needs the name of a UI object");
        } else {
            std::string base = verb;
            // "down-world" has 10 characters and leaves "down". A bare "-world" has exactly 6, is
            // not stripped, and ends up as an unknown event.
            if (base.size() > 6 && base.compare(base.size() - 6, 6, "-world") == 0) {
                e.world = true;
                base.resize(base.size() - 6);
            }
            if (base == "down")
                e.kind = InputScriptEvent::Kind::Down;
            else if (base == "move")
                e.kind = InputScriptEvent::Kind::Move;
            else if (base == "up")
                e.kind = InputScriptEvent::Kind::Up;
            else
                return fail("unknown event '" + verb + "'");
            std::string xs, ys;
            if (!(words >> xs >> ys)) return fail("'" + verb + "' needs x and y");
            try {
                size_t ux = 0, uy = 0;
                e.point = {std::stof(xs, &ux), std::stof(ys, &uy)};
                // As with the time, leftover characters mean the word was not a plain number:
                // "12px" uses 2 of 4.
                if (ux != xs.size() || uy != ys.size()) return fail("bad coordinates");
            } catch (...) {
                return fail("bad coordinates '" + xs + " " + ys + "'");
            }
            // A point far off any screen or level is a broken script, and would reach the physics
            // as an aim of infinite length.
            if (!std::isfinite(e.point.x) || !std::isfinite(e.point.y) ||
                std::abs(e.point.x) > kMaxCoordinate || std::abs(e.point.y) > kMaxCoordinate)
                return fail("coordinates '" + xs + " " + ys + "' are out of range (at most " +
                            std::to_string(static_cast<int>(kMaxCoordinate)) + " either way)");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' at the end of the line");
        script.events_.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and then yields no data, which would pass for an
    // empty script. The error_code overload keeps a failed query from throwing; the open below
    // then reports the problem.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // Read in pieces up to one byte past the cap, so /dev/zero or a huge file is refused without
    // reading it all, and a script of a few kilobytes takes a few kilobytes (a buffer the size of
    // the cap, zeroed, cost 16 MiB of resident memory at every level of a scripted session).
    std::string text;
    char piece[64 * 1024];
    // The last, short read sets the stream's fail state but still has a non-zero gcount, so its
    // bytes are kept and the next read ends the loop. The subtraction cannot wrap, because the
    // loop condition holds the size at or below the cap.
    while (text.size() <= kMaxBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, std::min(static_cast<size_t>(in.gcount()), kMaxBytes + 1 - text.size()));
    if (text.size() > kMaxBytes) {
        error = path + ": larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB; not a script";
        return std::nullopt;
    }
    return Parse(text, path, error);
}

void InputScript::Feed(double now, InputState& input,
                       const std::function<void(const InputScriptEvent&)>& fed) {
    // The second half of a tap: pressed in one call, released in the next, so the game sees the
    // pointer held for a frame. Events that came due meanwhile are not lost; they wait for the
    // following call.
    if (pendingRelease_) {
        input.InjectPointerUp(*pendingRelease_);
        pendingRelease_.reset();
        return;  // a frame between a release and whatever comes next
    }
    // A tap whose target was not found halts the script for good, since later events would act on
    // a screen it did not expect.
    if (missed_) return;
    // The small tolerance absorbs rounding in summed frame times: adding 0.1 ten times gives
    // slightly less than 1.0, and an event at 1.0 should still fire in that frame. Several due
    // events go into the same frame, so a down and an up at one time leave both edges set but
    // nothing held.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        const InputScriptEvent& e = events_[next_++];
        // Told before the event takes effect, and also for a tap that then finds no target.
        if (fed) fed(e);
        if (e.kind == InputScriptEvent::Kind::Key) {
            input.InjectKey(e.key);
            continue;
        }
        if (e.kind == InputScriptEvent::Kind::Tap) {
            // Without a locator no tap can be placed, so it counts as missed. The position found
            // is injected as it is, without the y flip used for script coordinates.
            std::optional<Vector2> at = locator_ ? locator_(e.key) : std::nullopt;
            if (!at) {
                missed_ = e;
                return;
            }
            input.InjectPointerDown(*at);
            pendingRelease_ = *at;
            return;
        }
        Vector2 p = e.point;
        if (e.world) {
            if (Camera* cam = Camera::main()) p = cam->WorldToScreenPoint(p);
        } else {
            // With a screen height of 720, a script y of 100 becomes 620 in the bottom-left system
            // of the input state.
            p.y = static_cast<float>(Screen::height()) - p.y;  // window pixels are top-left based
        }
        switch (e.kind) {
            case InputScriptEvent::Kind::Down:
                input.InjectPointerDown(p);
                break;
            case InputScriptEvent::Kind::Move:
                input.InjectPointerMove(p);
                break;
            case InputScriptEvent::Kind::Up:
                input.InjectPointerUp(p);
                break;
            default:
                break;
        }
    }
}

}  // namespace vk
