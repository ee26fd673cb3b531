#pragma once

#include <string>
#include <string_view>

namespace tiefensang {

// What the values of an option mean, for the tooltip of its row on the main window: one line per
// value, from the generator's own tables (the years of a period, the size of a scope, the ships of a
// group size). Empty for an option it does not know.
std::string ChoiceToolTip(std::string_view optionName);

} // namespace tiefensang
