#pragma once
// Serves every text the player reads, in one language chosen from the device at start-up.
// Look-ups are by string id (a section of the language's table); the markers of the tables are
// turned into characters by the look-up the caller picks: "#" line break, "^" space, and "<br>"
// line break in rich text. A missing string is logged and comes back as it is (empty).
//
//   LanguageController* language = LanguageController::instance();   // null only at shut-down
//   label->SetText(language->GetString(StringIds::LosePanel_OutOfAmmo));
//   worldId->SetText(language->GetStringWithSpaces(StringIds::WorldBegin_Level) + "2");
//
// The ids the code may ask for are listed in localization/StringIds.h, with the look-up each
// needs; templates put a GetTranslatedText (or GetRawTranslatedText, GetSeveralTranslatedTexts)
// on the label instead. Every id must be defined in all nine tables (a test checks it).
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "localization/LanguageFile.h"
#include "platform/core/SystemLanguage.h"

namespace vk {

class LanguageController : public Singleton<LanguageController> {
    VK_COMPONENT(LanguageController)
public:
    static constexpr const char* LANGUAGE_DIRECTIORY = "Languages/";
    static constexpr const char* LANGUAGE_FILE_PREFIX = "Strings_";
    static constexpr const char* LANGUAGE_KEY = "text";

    void Awake() override { Initialize(); }

    std::string GetString(const std::string& sectionName);
    std::string GetStringWithNewLines(const std::string& sectionName);
    std::string GetStringWithSpaces(const std::string& sectionName);
    std::string GetStringWithNewLinesAndSpaces(const std::string& sectionName);
    std::string GetRichString(const std::string& sectionName);
    // GetString through the singleton, with "{0}" replaced by `arg` when given; the id itself once
    // the controller has shut down.
    static std::string Translated(const std::string& sectionName, const std::string* arg = nullptr);

    // Switches to a supported language and reloads its table; anything else is refused (logged).
    // Texts already on screen keep their old language.
    void ForceLanguage(SystemLanguage lang);
    // Resolves the device language again and reloads its table.
    void Initialize();
    void CloseCurrentLanguageFile();

    SystemLanguage GetSystemLanguage() const { return gameLanguage; }
    int GetSystemLanguageAsInt() const { return static_cast<int>(gameLanguage); }
    std::string GetSystemLanguageAsString() const { return gameLanguageString; }

    // The table in use; null after CloseCurrentLanguageFile.
    const LanguageFile* languageFile() const { return languageFile_.get(); }

    SystemLanguage gameLanguage = SystemLanguage::English;
    std::string gameLanguageString = "English";

private:
    void UseLanguage(SystemLanguage language);
    void LoadLanguageFile();
    // Logs a missing string (empty, or the lone space a broken look-up can leave); returns it as is.
    std::string TestValueForEmptyString(const std::string& valueToTest, const std::string& sectionName);

    std::unique_ptr<LanguageFile> languageFile_;
};

}  // namespace vk
