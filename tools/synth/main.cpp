// vk-synth: renders sound recipes (text) to 16-bit WAV files.
#include <filesystem>
#include <iostream>
#include <string>

#include "synth/Synth.h"

namespace {

constexpr const char* kUsage =
    "usage: vk-synth RECIPE.txt OUT.wav\n"
    "       vk-synth --all RECIPE_DIR OUT_DIR\n";

// Exit code 2 marks a wrong command line, apart from 1 for a failed render.
int usage() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << "vk-synth: renders sound recipes (text) to 16-bit WAV files\n\n" << kUsage;
        return 0;
    }
    if (argc != 3 && argc != 4) return usage();
    const std::string first = argv[1];
    if (argc == 4) {
        if (first != "--all") return usage();
        const auto outcome = vk::synth::renderDirectory(argv[2], argv[3]);
        for (const auto& error : outcome.errors) std::cerr << "vk-synth: " << error << "\n";
        // A folder without recipes counts as a failure, so a mistyped path does not pass as
        // success.
        if (outcome.rendered == 0 && outcome.errors.empty()) {
            std::cerr << "vk-synth: no *.txt recipe in " << argv[2] << "\n";
            return 1;
        }
        // One failed recipe is enough for exit code 1, even though the other WAVs have been
        // written.
        return outcome.errors.empty() ? 0 : 1;
    }
    // Catches "--all DIR" with its output folder left out, which would otherwise be taken for a
    // recipe named "--all".
    if (first.starts_with("--")) return usage();
    const std::filesystem::path output = argv[2];
    if (output.has_parent_path()) {
        std::error_code ignored;
        // The error can be dropped because a missing folder makes opening the output fail, which
        // renderRecipeFile reports.
        std::filesystem::create_directories(output.parent_path(), ignored);
    }
    if (const std::string error = vk::synth::renderRecipeFile(first, output); !error.empty()) {
        std::cerr << "vk-synth: " << error << "\n";
        return 1;
    }
    return 0;
}
