#pragma once
// Hands an address to the desktop's own browser or store handler. The desktop build uses it only
// when the player asks for it (`--open-links`); otherwise an opened address is only logged.
#include <string>

namespace vk {

// True when the system took the address. It goes to SDL as it is, never through a shell.
bool OpenWithSystemBrowser(const std::string& address);

}  // namespace vk
