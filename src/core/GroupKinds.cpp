/*
 * Holds one constant row of properties per kind of enemy group and finds it by the kind, or finds
 * the kind from its letter by searching those same rows.
 */
#include "core/GroupKinds.h"

#include "core/GeneratorTables.h"

#include <cstddef>

namespace tiefensang {

namespace {

// In the order of the enum.
const std::array<GroupKindProperties, kGroupKinds.size()> kProperties = {{
    {'M', "Merchant", "merchant convoy", "GELEITZUG", MerchantClassForDraw, MerchantClassForDraw,
     "merchant convoy", "#a0522d", 'M'},
    {'C', "Cruiser", "warships", "KREUZER", CruiserClassForDraw, CruiserClassForDraw, "cruiser group",
     "#1565c0", 'C'},
    {'B', "Battleship", "battleship group", "SCHLACHTSCHIFF", CruiserClassForDraw, BattleshipClassForDraw,
     "battleship group", "#6a1b9a", 'B'},
    {'A', "Carrier", "carrier group", "FLUGZEUGTRÄGER", CruiserClassForDraw, CarrierClassForDraw,
     "carrier group", "#00838f", 'A'},
}};

} // namespace

const GroupKindProperties& PropertiesOf(GroupKind kind) {
    // The enum's value is the row index; a value beyond the table makes at() throw
    // std::out_of_range.
    return kProperties.at(static_cast<std::size_t>(kind));
}

std::optional<GroupKind> GroupKindOfLetter(std::string_view letter) {
    for (const GroupKind kind : kGroupKinds) {
        // The size test comes first because front() of an empty view is undefined. Case counts:
        // "C" gives Cruiser, "c" and "CA" nothing.
        if (letter.size() == 1 && letter.front() == PropertiesOf(kind).Letter) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace tiefensang
