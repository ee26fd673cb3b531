#pragma once

#include <string>
#include <vector>

namespace tiefensang {

// What the mission map calls a class: the name a person knows it by ("Type VIIC", "Liberty ship",
// "HMS Ark Royal"), without the "(generic)" of the merchant types; the class itself when it has none.
std::string MapClassName(const std::string& unitClass);

// A group's line-up from the classes of its ships or escorts in list order: each name once, in the
// order it first comes, with its number, for example "6 × freighter, 2 × Liberty ship". Ships with
// names of their own (shipNames in the same order, empty where a ship has none) follow their class in
// brackets: "2 × A-class destroyer (HMS Acasta, HMS Active)".
std::string LineUpText(const std::vector<std::string>& unitClasses,
                       const std::vector<std::string>& shipNames = {});

} // namespace tiefensang
