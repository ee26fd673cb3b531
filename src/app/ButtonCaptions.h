#pragma once

#include "app/TextCatalogue.h"

#include <string>
#include <string_view>

namespace tiefensang {

// The captions of the main window's five button pictures, from top to bottom. The pictures carry
// them in their SVGs in English; the German pictures are the same SVGs with these words taken from
// the catalogue at build time.
inline constexpr const char* kButtonCaptions[] = {
    Catalogued("Help"),     Catalogued("Options ..."), Catalogued("Defaults"),
    Catalogued("Generate"), Catalogued("Close"),
};

// A picture that carries words, in the language: "button-help" in English, "button-help-de" in German,
// and so the background (the build makes those from the English SVGs of data/art); the arrows and
// the icon as they are.
inline std::string ButtonPictureName(std::string_view english, Language language) {
    const bool words = english.starts_with("button-") || english == "background";
    return language == Language::German && words ? std::string(english) + "-de" : std::string(english);
}

} // namespace tiefensang
