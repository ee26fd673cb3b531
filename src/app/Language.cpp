/*
 * Turns locale names, environment variables, Windows language identifiers and settings text into
 * one of two languages, German or English. The parsers that may find nothing return an empty
 * optional, so each caller picks its own fallback: the next list entry, English or the system's
 * language. The functions keep no state; the environment is reached through a function passed in,
 * which lets the search order run on a plain table.
 */
#include "app/Language.h"

#include <cstdlib>
#include <iterator>

namespace tiefensang {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Plain ASCII arithmetic, so the result does not change with the C locale, as std::tolower could.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<Language> LanguageOfLocale(std::string_view locale) {
    // The language is the letters before the country, the code set or the modifier.
    std::size_t length = 0;
    // Stops at the first character that is no letter: "de_DE.UTF-8" gives 2, "POSIX" gives 5 and
    // is turned away below.
    while (length < locale.size() && IsLetter(locale[length])) {
        ++length;
    }
    if (length != 2 && length != 3) {
        return std::nullopt; // "", "C", "POSIX" name no language
    }
    std::string language;
    for (std::size_t i = 0; i < length; ++i) {
        language += Lower(locale[i]);
    }
    if (language == "de" || language == "deu" || language == "ger") {
        return Language::German;
    }
    if (language == "en" || language == "eng") {
        return Language::English;
    }
    return std::nullopt;
}

Language LanguageOfEnvironment(const std::function<std::optional<std::string>(const char*)>& variable) {
    if (const auto list = variable("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const auto language = LanguageOfLocale(rest.substr(0, colon))) {
                return *language;
            }
            // With "fr:de" the first round finds no language in "fr" and leaves "de"; without a
            // colon the rest becomes empty, which ends the loop.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // An empty value counts as unset and the next name is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = variable(name);
        if (value && !value->empty()) {
            // The first one that is set decides, as it does for every program of the locale.
            return LanguageOfLocale(*value).value_or(Language::English);
        }
    }
    return Language::English;
}

Language LanguageOfProcessEnvironment() {
    return LanguageOfEnvironment([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe): read once, at start-up
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    });
}

Language LanguageOfWindowsLanguageId(unsigned short languageId) {
    constexpr unsigned short kPrimaryLanguageMask = 0x3ff;
    constexpr unsigned short kGerman = 0x07; // LANG_GERMAN
    // The low ten bits hold the primary language, the upper six the country: 0x0407 and 0x0C07
    // both leave 0x07.
    return (languageId & kPrimaryLanguageMask) == kGerman ? Language::German : Language::English;
}

std::optional<Language> LanguageOfSetting(std::string_view value) {
    if (value == kLanguageSettingEnglish) {
        return Language::English;
    }
    if (value == kLanguageSettingGerman) {
        return Language::German;
    }
    return std::nullopt;
}

std::string SettingOfLanguage(Language language) {
    return language == Language::German ? kLanguageSettingGerman : kLanguageSettingEnglish;
}

int LanguageChoiceIndex(std::string_view setting) {
    // Starts at 1 because entry 0 is the fallback returned below.
    for (std::size_t i = 1; i < std::size(kLanguageChoices); ++i) {
        if (setting == kLanguageChoices[i].Setting) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

Language ProgramLanguage(std::string_view setting, Language systemLanguage) {
    return LanguageOfSetting(setting).value_or(systemLanguage);
}

} // namespace tiefensang
