#pragma once

#include <array>

namespace tiefensang {

// The kinds of enemy group. What differs between them is in GroupKinds.h (PropertiesOf); the tables
// that draw a kind are in GeneratorTables.h.
enum class GroupKind : unsigned char { Merchant, Cruiser, Battleship, Carrier };

inline constexpr std::array<GroupKind, 4> kGroupKinds = {GroupKind::Merchant, GroupKind::Cruiser,
                                                         GroupKind::Battleship, GroupKind::Carrier};

} // namespace tiefensang
