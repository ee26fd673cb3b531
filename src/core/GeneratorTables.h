#pragma once

#include "core/GroupKind.h"

#include <optional>
#include <string>
#include <string_view>

namespace tiefensang {

// The fixed tables of a generation run. Each "ForDraw" function takes the draw u in [0, 1) itself, so
// the mapping from a draw to a value lives in one place.

// A number as two digits with a leading zero ("00" to "99"); larger numbers in plain digits.
std::string TwoDigits(int number);

// The class of a U-boat type named by the "U-boat" option (OptionTables.h), or nothing for a name
// outside the table.
std::optional<std::string> UBoatClassOf(std::string_view typeName);
// The class of a random U-boat: a Type VIIC in 7 of 21 draws, never a Type IIA or VIID.
std::string RandomUBoatClassForDraw(double u);

// Kind of a group for the "Enemy vessels" values "Random" and "Warships".
GroupKind RandomKindForDraw(double u);
GroupKind WarshipKindForDraw(double u);

std::string MerchantClassForDraw(double u);
std::string CruiserClassForDraw(double u);
std::string BattleshipClassForDraw(double u);
std::string CarrierClassForDraw(double u);
std::string EscortClassForDraw(double u);

// The last line of the contact report, without its full stop.
std::string ClosingPhraseForDraw(double u);

} // namespace tiefensang
