/*
 * Keeps one language table open and answers text look-ups from it. Initialize and ForceLanguage
 * both go through UseLanguage, which records the language and swaps the table. The look-ups build
 * on GetString, which logs problems and returns the text, and then replace the markers their
 * caller wants turned into characters.
 */
#include "localization/LanguageController.h"

#include <exception>

#include "localization/GameLanguage.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(LanguageController);

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again. `from`
    // must not be empty, since an empty one would match forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A look-up never throws into the screen asking for it: the failure is logged and the text is empty.
template <class F>
std::string Guarded(const char* message, F lookUp) {
    try {
        return lookUp();
    } catch (const std::exception&) {
        Log::Error(message);
        return std::string();
    }
}

}  // namespace

void LanguageController::Initialize() {
    UseLanguage(GameLanguage::GetSystemLanguageForDevice());
}

void LanguageController::ForceLanguage(SystemLanguage lang) {
    for (SystemLanguage available : GameLanguage::availableLanguages()) {
        if (available != lang) continue;
        UseLanguage(lang);
        return;
    }
    // Reached only when no supported language matched; the current language and table stay in use.
    Log::Warning("GRA NIE WSPIERA TEGO JEZYKA");
}

// The name must be set before LoadLanguageFile, which builds the path from it: "English" gives
// "Languages/Strings_English".
void LanguageController::UseLanguage(SystemLanguage language) {
    gameLanguage = language;
    gameLanguageString = SystemLanguageName(language);
    Log::Info("Język w którym wyświetlamy teksty: " + gameLanguageString);
    if (languageFile_) CloseCurrentLanguageFile();
    LoadLanguageFile();
}

void LanguageController::LoadLanguageFile() {
    languageFile_ =
        LanguageFile::Load(std::string(LANGUAGE_DIRECTIORY) + LANGUAGE_FILE_PREFIX + gameLanguageString);
}

void LanguageController::CloseCurrentLanguageFile() {
    languageFile_.reset();
}

std::string LanguageController::Translated(const std::string& sectionName, const std::string* arg) {
    // Quitting is checked first so that instance() is not called during shut-down.
    LanguageController* language = IsQuitting() ? nullptr : instance();
    std::string text = language ? language->GetString(sectionName) : sectionName;
    // Only the first "{0}" is replaced; a text without one comes back unchanged, and `arg` is then
    // unused.
    if (arg)
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, *arg);
    return text;
}

std::string LanguageController::GetString(const std::string& sectionName) {
    const char* failure = "Error occurred while geting localized string";
    return Guarded(failure, [&] {
        // True after CloseCurrentLanguageFile, until Initialize or an accepted ForceLanguage loads
        // a table again.
        if (!languageFile_) {
            Log::Error(failure);
            return std::string();
        }
        // The empty fallback makes an unknown id look like an empty text, so one test logs both.
        return TestValueForEmptyString(languageFile_->GetValue(sectionName, LANGUAGE_KEY, ""), sectionName);
    });
}

std::string LanguageController::TestValueForEmptyString(const std::string& valueToTest,
                                                        const std::string& sectionName) {
    if (valueToTest.empty() || valueToTest == " ")
        Log::Warning("MISSING LANG: sectionName=" + sectionName + " -> " + valueToTest);
    return valueToTest;
}

std::string LanguageController::GetStringWithNewLines(const std::string& sectionName) {
    // GetString catches its own exceptions; this outer guard covers the replacement.
    return Guarded("Error occurred while geting localized string with new line characters",
                   [&] { return ReplaceAll(GetString(sectionName), "#", "\n"); });
}

std::string LanguageController::GetStringWithSpaces(const std::string& sectionName) {
    return Guarded("Error occurred while geting localized string with space characters",
                   [&] { return ReplaceAll(GetString(sectionName), "^", " "); });
}

std::string LanguageController::GetStringWithNewLinesAndSpaces(const std::string& sectionName) {
    // "A#B^C" becomes "A", a line break, then "B C". Neither replacement produces the other's
    // marker, so their order does not matter.
    return Guarded("Error occurred while geting localized string with new line and space characters",
                   [&] { return ReplaceAll(ReplaceAll(GetString(sectionName), "#", "\n"), "^", " "); });
}

// Only the exact "<br>" is turned; other tags, "#" and "^" pass through.
std::string LanguageController::GetRichString(const std::string& sectionName) {
    return ReplaceAll(GetString(sectionName), "<br>", "\n");
}

}  // namespace vk
