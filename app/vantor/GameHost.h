#pragma once
// Runs the game: sets the device up from the command line, installs the engine's services, opens
// the first scene and drives frames until a stop condition or a quit request.
#include "app/vantor/Options.h"

namespace vk {

// Returns the process exit status.
int RunGame(const Options& options);

}  // namespace vk
