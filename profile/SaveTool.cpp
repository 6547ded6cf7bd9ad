/*
 * Shows, decrypts and encrypts save files from the command line. Run has ParseArgs fill an Args,
 * then hands it to Show, Decrypt or Encrypt, whose return value becomes the exit code. Decrypt and
 * Encrypt get their key from ChooseKey, while Show takes both keys straight from StorageSettings.
 * Show and Encrypt point the shared DataFolder path at another folder for a while and must put the
 * previous one back.
 */
#include "profile/SaveTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/CommandLine.h"
#include "platform/core/DataFolder.h"
#include "profile/DES.h"
#include "profile/StorageSettings.h"

namespace fs = std::filesystem;

namespace vk::SaveTool {
namespace {
constexpr const char* kUsage =
    "usage: vantor-save show [--data-dir DIR]\n"
    "       vantor-save decrypt FILE [--key KEY]\n"
    "       vantor-save encrypt FILE [--key KEY]   (clear text from standard input)\n";
constexpr const char* kHelp =
    "vantor-save: looks into and repairs the game's encrypted saves\n"
    "\n"
    "  show [--data-dir DIR]     the profile and both progress files, decrypted, as indented JSON\n"
    "                            (default folder: $XDG_DATA_HOME/vantor-kell, the player's own saves)\n"
    "  decrypt FILE [--key KEY]  the clear text of one save\n"
    "  encrypt FILE [--key KEY]  standard input (a JSON object for the game's saves) into FILE\n"
    "  --help                    this text\n"
    "\n"
    "The key follows from the file's name: userPreferences.dat takes the profile key, pgrs_N.bin\n"
    "(pgrs_1.bin standard, pgrs_2.bin rocket) the progress key. Any other name needs --key KEY\n"
    "(8 characters).\n";

constexpr const char* kProfileFile = "userPreferences.dat";
const char* const kProgressFiles[] = {"pgrs_1.bin", "pgrs_2.bin"};

// An empty dataDir means the option was not given. The key is optional instead, so that a missing
// --key can be told from a given value.
struct Args {
    std::string command;
    std::string file;
    std::string dataDir;
    std::optional<std::string> key;
};

bool IsProgressName(const std::string& name) {
    // The prefix and the ending take 9 characters, so a longer name has at least one between them:
    // pgrs_1.bin has 10. Testing the size first also keeps size() - 4 from wrapping round on short
    // names.
    return name.size() > 9 && name.rfind("pgrs_", 0) == 0 && name.substr(name.size() - 4) == ".bin";
}

// The key for a file by its name, or nothing when the name says nothing.
std::optional<std::string> KeyForName(const std::string& name) {
    // The key can be empty when the settings gave no usable one; ChooseKey stops that with its
    // length check.
    if (name == kProfileFile) return StorageSettings::Get().profileKey;
    if (IsProgressName(name)) return StorageSettings::Get().encryptedFileKey;
    return std::nullopt;
}

// An empty file gives an empty string; a missing path, a folder or a file that cannot be opened
// gives nothing.
std::optional<std::string> ReadWhole(const std::string& path) {
    // A folder opens as a stream too, and reading it throws.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// False means wrong usage, sometimes without a message of its own, because Run prints the usage
// text after it in each case.
bool ParseArgs(const std::vector<std::string>& args, Args& a, std::ostream& err) {
    std::vector<std::string> positional;
    CommandLine line(args);
    while (line.Next()) {
        // Help ends the parsing at once, so arguments after it are not checked.
        if (line.IsHelp()) {
            a.command = "help";
            return true;
        }
        if (line.Is("--data-dir") || line.Is("--key")) {
            const bool key = line.Is("--key");
            // emplace() makes an empty string inside the optional for Value to fill.
            if (!line.Value(key ? a.key.emplace() : a.dataDir)) {
                err << "vantor-save: " << line.error() << "\n";
                return false;
            }
        } else if (line.IsWord()) {
            positional.push_back(line.current());
        } else {
            err << "vantor-save: " << line.Unknown() << "\n";
            return false;
        }
    }
    if (positional.empty()) return false;
    a.command = positional[0];
    // The profile and the progress files have separate keys, so a single --key does not fit here.
    if (a.command == "show") return positional.size() == 1 && !a.key;
    if (a.command == "decrypt" || a.command == "encrypt") {
        if (positional.size() != 2 || !a.dataDir.empty()) return false;
        a.file = positional[1];
        return true;
    }
    err << "vantor-save: unknown command " << a.command << "\n";
    return false;
}

// The key to use for `path`, or an error message.
std::optional<std::string> ChooseKey(const Args& a, const std::string& path, std::ostream& err) {
    // A given key wins over the name. Only the last part of the path counts: backup/pgrs_2.bin
    // still takes the progress key.
    std::optional<std::string> key = a.key ? a.key : KeyForName(fs::path(path).filename().string());
    if (!key) {
        err << "vantor-save: cannot tell which key " << path
            << " uses: the key follows from the name (userPreferences.dat, pgrs_N.bin); for another name "
               "pass --key KEY\n";
        return std::nullopt;
    }
    // This covers keys from the settings as well as from --key.
    if (key->size() != 8) {
        err << "vantor-save: the key must be 8 characters\n";
        return std::nullopt;
    }
    return key;
}

// A save that cannot be shown sets the result to 1 and the remaining ones are still shown. A
// missing file is not an error.
int Show(const Args& a, std::ostream& out, std::ostream& err) {
    const std::string dir = a.dataDir.empty() ? DataFolder::DefaultPath() : a.dataDir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "vantor-save: no data folder at " << dir << "\n";
        return 1;
    }
    // Shown as the next start reads them: a save a kill interrupted is finished first, unless a
    // running game holds the folder.
    const std::string previous = DataFolder::Path();
    // Lock, Recover and Unlock take no folder argument, so the shared path has to be switched
    // before them.
    DataFolder::SetPath(dir);
    std::string lockError;
    if (DataFolder::Lock(lockError)) {
        DataFolder::Recover();
        DataFolder::Unlock();
    } else {
        err << "vantor-save: " << lockError << "; showing the files as they are\n";
    }
    // The files below are read by full paths built from dir, so the shared path can go back
    // already.
    DataFolder::SetPath(previous);
    int result = 0;
    auto showOne = [&](const std::string& name, const std::string& key) {
        const std::string path = (fs::path(dir) / name).string();
        out << "== " << name << " ==\n";
        if (!fs::exists(path, ec)) {
            out << "(missing)\n";
            return;
        }
        auto text = ReadWhole(path);
        // This stays the message when ReadWhole gives nothing, since decryption is then skipped.
        std::string error = "cannot be opened";
        auto clear = text ? DES::DecryptFromBase64(*text, key, &error) : std::nullopt;
        if (!clear) {
            out << "(unreadable)\n";
            err << "vantor-save: " << path << ": " << error << "\n";
            result = 1;
            return;
        }
        // ordered_json keeps the fields in the order of the file. With exceptions off, a syntax
        // error gives a discarded value.
        auto json = nlohmann::ordered_json::parse(*clear, nullptr, false);
        if (json.is_discarded()) {
            out << "(unreadable)\n";
            err << "vantor-save: " << path << ": decrypted, but the content is not JSON\n";
            result = 1;
            return;
        }
        // The replace handler puts a replacement character in place of invalid UTF-8, where the
        // default handler would throw.
        out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    };
    showOne(kProfileFile, StorageSettings::Get().profileKey);
    for (const char* name : kProgressFiles) showOne(name, StorageSettings::Get().encryptedFileKey);
    return result;
}

// The text is not parsed, so content that is not JSON is printed too.
int Decrypt(const Args& a, std::ostream& out, std::ostream& err) {
    auto key = ChooseKey(a, a.file, err);
    if (!key) return 1;
    auto text = ReadWhole(a.file);
    if (!text) {
        err << "vantor-save: " << a.file << ": cannot be opened\n";
        return 1;
    }
    std::string error;
    auto clear = DES::DecryptFromBase64(*text, *key, &error);
    if (!clear) {
        err << "vantor-save: " << a.file << ": " << error << "\n";
        return 1;
    }
    out << *clear << "\n";
    return 0;
}

// Choosing the key, checking the input and encrypting all come before the write, so a failure in
// them leaves the target file as it was.
int Encrypt(const Args& a, std::istream& in, std::ostream& err) {
    auto key = ChooseKey(a, a.file, err);
    if (!key) return 1;
    std::string clear(std::istreambuf_iterator<char>(in), {});
    // One line ending goes, LF or CRLF, which also takes off the newline Decrypt adds. Input
    // ending in two LFs keeps one.
    if (clear.size() >= 1 && clear.back() == '\n') clear.pop_back();
    if (clear.size() >= 1 && clear.back() == '\r') clear.pop_back();
    const fs::path path(a.file);
    // The game reads its saves as JSON objects; refuse to write one it would have to set aside.
    if (KeyForName(path.filename().string())) {
        // The parse is only a test: the input itself is encrypted, with its own spacing. The file
        // name decides whether it runs, even when --key is given.
        auto json = nlohmann::json::parse(clear, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            err << "vantor-save: the input is not a JSON object; " << a.file << " left unchanged\n";
            return 1;
        }
    }
    std::string error;
    auto encoded = DES::EncryptToBase64(clear, *key, &error);
    if (!encoded) {
        err << "vantor-save: " << error << "\n";
        return 1;
    }
    // Through the data folder's atomic replace, pointed at the file's own folder for the moment.
    const std::string previous = DataFolder::Path();
    // For saves/pgrs_1.bin the folder is "saves" and the name written is pgrs_1.bin. A bare name
    // has no parent, so the current folder is used.
    DataFolder::SetPath(path.has_parent_path() ? path.parent_path().string() : ".");
    const bool ok = DataFolder::WriteText(path.filename().string(), *encoded);
    // Restored before the result is looked at, so a failed write puts the path back too.
    DataFolder::SetPath(previous);
    if (!ok) {
        err << "vantor-save: " << a.file << ": cannot be written\n";
        return 1;
    }
    return 0;
}
}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    Args a;
    if (!ParseArgs(args, a, err)) {
        err << kUsage;
        return 2;
    }
    if (a.command == "help") {
        out << kHelp;
        return 0;
    }
    if (a.command == "show") return Show(a, out, err);
    if (a.command == "decrypt") return Decrypt(a, out, err);
    // ParseArgs accepts no other command, so only encrypt is left.
    return Encrypt(a, in, err);
}

}  // namespace vk::SaveTool
