#pragma once
// Reads a program's arguments the one way every tool of the game reads them: "--name" switches,
// "--name VALUE" options, plain words where a tool takes them, and --help (or -h). A value may
// not start with "--", so a forgotten value is reported instead of swallowing the next option.
//
//   CommandLine args(argv);
//   while (args.Next()) {
//       std::string v;
//       if (args.Is("--headless")) o.headless = true;
//       else if (args.Is("--script")) { if (!args.Value(v)) return fail(args.error()); o.script = v; }
//       else return fail(args.Unknown());
//   }
//
// The error texts are the same for every tool: "--seconds needs a value",
// "unknown option '--frobnicate' (try --help)".
#include <string>
#include <vector>

namespace vk {

class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}

    // Moves to the next argument; false after the last.
    bool Next();
    const std::string& current() const { return args_[at_]; }
    bool Is(const char* name) const { return current() == name; }
    bool IsHelp() const { return Is("--help") || Is("-h"); }
    // An argument that is not an option: a command or a file name.
    bool IsWord() const { return current().rfind("-", 0) != 0 || current() == "-"; }

    // Takes the argument after the current option as its value; false (error() says why) when
    // there is none or it is another option.
    bool Value(std::string& out);
    // Records and returns the error for an option this tool does not know.
    const std::string& Unknown();
    // Records and returns an error of the tool's own (a bad value, options that do not go together).
    const std::string& Fail(std::string message);
    const std::string& error() const { return error_; }

private:
    std::vector<std::string> args_;
    size_t at_ = static_cast<size_t>(-1);
    std::string error_;
};

}  // namespace vk
