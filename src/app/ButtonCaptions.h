#pragma once

#include "app/TextCatalogue.h"

namespace tiefensang {

// The captions of the main window's five button pictures, from top to bottom. The pictures carry
// them in their SVGs in English; the German pictures are the same SVGs with these words taken from
// the catalogue at build time.
inline constexpr const char* kButtonCaptions[] = {
    Catalogued("Help"),     Catalogued("Options ..."), Catalogued("Defaults"),
    Catalogued("Generate"), Catalogued("Close"),
};

} // namespace tiefensang
