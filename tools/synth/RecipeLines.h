#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Splitting recipe text into numbered token lines, and reading arguments with errors that
// carry the line number.
namespace vk::synth {

struct RecipeLine {
    int number = 0;
    std::vector<std::string> tokens;

    const std::string& key() const { return tokens.front(); }
    std::size_t argCount() const { return tokens.size() - 1; }
};

class RecipeError : public std::runtime_error {
public:
    RecipeError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Drops comments (from a '#' at the start of a word to the end of the line) and blank lines.
std::vector<RecipeLine> splitRecipeLines(std::string_view text);

void expectArgs(const RecipeLine& line, std::size_t min, std::size_t max);
double numberArg(const RecipeLine& line, std::size_t index, double min, double max);
int integerArg(const RecipeLine& line, std::size_t index, int min, int max);
double parseNumber(const std::string& token, int line, const std::string& what);

}  // namespace vk::synth
