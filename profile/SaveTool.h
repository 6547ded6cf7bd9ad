#pragma once
// The save tool behind the vantor-save tool, for support and tests:
//   show [--data-dir DIR]        the profile and both progress files, decrypted, as indented JSON
//   decrypt FILE [--key KEY]     the clear text of one container (followed by a newline)
//   encrypt FILE [--key KEY]     standard input (one trailing newline dropped) into a container
// The key follows the file's name (userPreferences.dat: the profile key; pgrs_*.bin: the
// progress key) unless --key is given. Damaged input gets a one-line error and a non-zero result.
#include <iosfwd>
#include <string>
#include <vector>

namespace vk::SaveTool {

// Exit codes: 0 done, 1 a file could not be read or written, 2 wrong usage.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vk::SaveTool
