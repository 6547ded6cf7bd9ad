/*
 * Cuts recipe text into lines of words and turns those words into checked numbers. Callers first
 * test the word count with expectArgs(), then read values through integerArg() or numberArg(),
 * which both end in parseNumber(). Failures are thrown as RecipeError with the line number.
 */
#include "synth/RecipeLines.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace vk::synth {
namespace {

// A stream drops trailing zeros, so a limit reads "0.95" in a message and not "0.950000".
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::vector<RecipeLine> splitRecipeLines(std::string_view text) {
    std::vector<RecipeLine> lines;
    int number = 0;
    std::size_t start = 0;
    // The <= picks up a last line without a newline; after a final newline it yields one empty
    // line, which is dropped below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Counted before blank lines are dropped, so numbers match what an editor shows.
        ++number;
        // A comment starts at a '#' that begins a word, so sharps such as "C#4" are left alone.
        for (std::size_t hash = raw.find('#'); hash != std::string_view::npos;
             hash = raw.find('#', hash + 1)) {
            if (hash == 0 || std::isspace(static_cast<unsigned char>(raw[hash - 1]))) {
                raw = raw.substr(0, hash);
                break;
            }
        }

        RecipeLine line{number, {}};
        std::size_t pos = 0;
        while (pos < raw.size()) {
            while (pos < raw.size() && std::isspace(static_cast<unsigned char>(raw[pos]))) ++pos;
            std::size_t tokenEnd = pos;
            while (tokenEnd < raw.size() && !std::isspace(static_cast<unsigned char>(raw[tokenEnd])))
                ++tokenEnd;
            // Trailing blanks, including the '\r' of Windows line ends, leave an empty range here
            // and must not become a token.
            if (tokenEnd > pos) line.tokens.emplace_back(raw.substr(pos, tokenEnd - pos));
            pos = tokenEnd;
        }
        // Kept lines have at least one token, which key() and argCount() need.
        if (!line.tokens.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The key is not counted, so "fade 0 1" has 2 arguments.
void expectArgs(const RecipeLine& line, std::size_t min, std::size_t max) {
    const std::size_t count = line.argCount();
    if (count >= min && count <= max) return;
    std::string wanted = std::to_string(min);
    if (max != min) wanted += " to " + std::to_string(max);
    const char* plural = max == 1 ? "" : "s";
    throw RecipeError(line.number, "'" + line.key() + "' takes " + wanted + " argument" + plural + ", got " +
                                       std::to_string(count));
}

double parseNumber(const std::string& token, int line, const std::string& what) {
    double value = 0.0;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // from_chars does not accept a leading plus sign.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // Comparing end with last refuses leftovers as in "12x", and isfinite refuses "inf" and "nan",
    // which from_chars does read.
    if (error != std::errc() || end != last || !std::isfinite(value))
        throw RecipeError(line, "'" + token + "' is not a number (" + what + ")");
    return value;
}

// Index 1 is the first argument, as token 0 is the key. Both limits are allowed values.
double numberArg(const RecipeLine& line, std::size_t index, double min, double max) {
    const std::string what = "argument " + std::to_string(index) + " of '" + line.key() + "'";
    const double value = parseNumber(line.tokens.at(index), line.number, what);
    if (value < min || value > max)
        throw RecipeError(line.number, what + " must be from " + formatNumber(min) + " to " +
                                           formatNumber(max) + ", got " + line.tokens[index]);
    return value;
}

int integerArg(const RecipeLine& line, std::size_t index, int min, int max) {
    const double value = numberArg(line, index, min, max);
    // The test is on the value and not the spelling, so "4.0" passes and "4.5" fails. The range
    // check before it keeps the cast within int.
    if (value != std::floor(value))
        throw RecipeError(line.number, "argument " + std::to_string(index) + " of '" + line.key() +
                                           "' must be a whole number, got " + line.tokens[index]);
    return static_cast<int>(value);
}

}  // namespace vk::synth
