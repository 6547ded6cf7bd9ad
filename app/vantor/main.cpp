/*
 * Parses the command line and passes it to RunGame, whose result is the exit status; bad options
 * exit with 2, help with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/vantor/GameHost.h"
#include "app/vantor/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = vk::ParseOptions(args, error);
    if (!options) {
        std::cerr << "vantor: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << vk::OptionsHelp();
        return 0;
    }
    return vk::RunGame(*options);
}
