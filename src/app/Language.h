#pragma once

#include "app/TextCatalogue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tiefensang {

// The language of a locale name such as "de_DE.UTF-8", "de-AT" or "en_GB": German for any German
// locale, nothing for a locale of another language, English for an English one.
std::optional<Language> LanguageOfLocale(std::string_view locale);

// The language of the user interface on Linux and other systems with locales: the first of
// LANGUAGE (a list separated by ":", its first entry in a language the program speaks), LC_ALL,
// LC_MESSAGES and LANG that names a language; English when none does. The variable is read through
// the function given (the environment in the program, a table in tests).
Language LanguageOfEnvironment(const std::function<std::optional<std::string>(const char*)>& variable);
Language LanguageOfProcessEnvironment();

// The language of a Windows language identifier (GetUserDefaultUILanguage): German for every German
// of any country, English otherwise.
Language LanguageOfWindowsLanguageId(unsigned short languageId);

// The settings file's "Language" line: "English" or "Deutsch", each in its own language, so that a
// player finds the way back. Nothing for any other value.
inline constexpr const char* kLanguageSettingEnglish = "English";
inline constexpr const char* kLanguageSettingGerman = "Deutsch";
std::optional<Language> LanguageOfSetting(std::string_view value);
std::string SettingOfLanguage(Language language);

// The options dialog's language chooser, in its order: the system's language, then each language in
// its own name; Setting is what the settings file's line says (nothing for the first).
struct LanguageChoice {
    const char* Setting;
    const char* Shown;
};
inline constexpr LanguageChoice kLanguageChoices[] = {
    {"", Catalogued("As the system")},
    {kLanguageSettingEnglish, kLanguageSettingEnglish},
    {kLanguageSettingGerman, kLanguageSettingGerman},
};
// The chooser's entry of a setting: the first (the system's) for an empty or unknown one.
int LanguageChoiceIndex(std::string_view setting);
// The chooser's tooltip.
inline constexpr const char* kLanguageChooserToolTip =
    Catalogued("The language of Tiefensang's windows and help page, from the next start.\n"
               "The settings file and the files of a mission are the same in every language.");

// The language the program speaks: the one chosen in the options dialog (the settings file's line),
// else the system's.
Language ProgramLanguage(std::string_view setting, Language systemLanguage);

} // namespace tiefensang
