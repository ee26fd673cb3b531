#pragma once

#include "core/GroupKind.h"

#include <optional>
#include <string>
#include <string_view>

namespace tiefensang {

// The group records, the contact reports and the mission map take what differs between the kinds of
// enemy group from PropertiesOf.

// A class table: the class that a draw u in [0, 1) selects.
using ClassForDraw = std::string (*)(double u);

struct GroupKindProperties {
    // The kind's letter in the generator's tables ("M", "C", "B", "A").
    char Letter;
    // The group record's Units.
    std::string_view Units;
    // How the English and the German contact reports name such a group; the German one as the U-boat
    // command's reports named what a boat saw ("Geleitzug", "Kreuzer", "Schlachtschiff").
    std::string_view ContactText;
    std::string_view GermanContactText;
    // The class table of every ship of the group but ship 1, and the one of ship 1: the carrier or
    // battleship that its cruisers escort.
    ClassForDraw ShipClass;
    ClassForDraw ShipOneClass;
    // The map's symbol: what its key calls the kind, the colour of its ships and course, and the
    // hull outline that the key shows.
    std::string_view MapName;
    std::string_view MapColour;
    char MapHull;
};

const GroupKindProperties& PropertiesOf(GroupKind kind);

// The kind whose letter this is; nothing for a text that is no kind's letter.
std::optional<GroupKind> GroupKindOfLetter(std::string_view letter);

} // namespace tiefensang
