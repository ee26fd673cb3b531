#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tiefensang {

class Prompts;

// The options that steer a generation run: a grid of 16 option columns and 21 rows. Row 0 of a column
// holds the option's name, rows 1 onwards its values; an empty text ends the options and the values.
// The table also holds each option's current value, which may be a text outside its list (a value
// taken from a hand-edited settings file); the desktop program's value boxes show it.
class ChoiceTable {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 21;

    // The built-in table: eleven options with their values and defaults. Every current value is empty
    // until ResetChoices.
    ChoiceTable();

    // A table of the given columns (each: name, then values) and default rows, for tests.
    ChoiceTable(const std::vector<std::vector<std::string>>& columns,
                const std::vector<std::int16_t>& defaults);

    // The text at column c, row r; the empty text anywhere outside the grid.
    const std::string& Entry(int c, int r) const;

    // Number of options: the columns before the first empty name.
    int OptionCount() const;
    const std::string& OptionName(int c) const { return Entry(c, 0); }
    // The values of option c, in display order.
    std::vector<std::string> Values(int c) const;
    // Column of the option with exactly this name, or -1.
    int FindOption(std::string_view name) const;

    const std::string& Value(int c) const;
    void SetValue(int c, std::string value);

    // The current value of the named option; "INVALID" after an InfoBox when there is no such option.
    std::string GetChoice(std::string_view name, Prompts& prompts) const;

    // The row that ResetChoices takes option c's value from; 0 stands for the first value, row 1.
    std::int16_t DefaultRow(int c) const;
    // Every option to its default value.
    void ResetChoices();
    // Option c to the previous value of its list; the first wraps to the last, a value outside the
    // list becomes the last.
    void StepChoiceUp(int c);
    // Option c to the next value; the last wraps to the first, a value outside the list becomes the
    // first.
    void StepChoiceDown(int c);

private:
    int RowOfCurrentValue(int c) const;

    std::array<std::array<std::string, kRows>, kColumns> m_grid;
    std::array<std::int16_t, kColumns> m_defaults{};
    std::array<std::string, kColumns> m_values;
};

} // namespace tiefensang
