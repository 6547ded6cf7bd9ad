// vantor-save: look into and repair the game's encrypted saves (see profile/SaveTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "profile/SaveTool.h"

int main(int argc, char** argv) {
    // The key settings live among the game's assets.
    vk::Resources::SetRoots({VK_SOURCE_ASSETS_DIR, "assets"});
    std::vector<std::string> args(argv + 1, argv + argc);
    return vk::SaveTool::Run(args, std::cin, std::cout, std::cerr);
}
