/*
 * Builds line-up text by counting ships under their shortened display names, then joining the
 * counted entries, so classes whose names become equal after shortening are counted together.
 */
#include "core/MapNames.h"

#include "core/ServiceHistory.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tiefensang {

std::string MapClassName(const std::string& unitClass) {
    std::string name = HistoricalNameOf(unitClass);
    constexpr std::string_view kGeneric = " (generic)";
    if (name.ends_with(kGeneric)) {
        name.erase(name.size() - kGeneric.size());
    }
    return name;
}

std::string LineUpText(const std::vector<std::string>& unitClasses,
                       const std::vector<std::string>& shipNames) {
    struct Entry {
        std::string Name;
        int Count = 0;
        std::vector<std::string> Ships;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < unitClasses.size(); ++i) {
        const std::string name = MapClassName(unitClasses[i]);
        // A linear search over a vector keeps the entries in first-seen order, which a sorted map
        // would lose.
        auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Name == name; });
        if (entry == entries.end()) {
            // Inserting may reallocate the vector, so the iterator is taken anew; the count starts
            // at 0 because the increment below also serves new entries.
            entry = entries.insert(entries.end(), Entry{name, 0, {}});
        }
        ++entry->Count;
        // The names may be fewer than the classes, even none; an unnamed ship still counts, so
        // three ships with one name give "3 × X (Name)".
        if (i < shipNames.size() && !shipNames[i].empty()) {
            entry->Ships.push_back(shipNames[i]);
        }
    }
    std::string text;
    for (const Entry& entry : entries) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(entry.Count) + " \xC3\x97 " + entry.Name;
        for (std::size_t s = 0; s < entry.Ships.size(); ++s) {
            text += (s == 0 ? " (" : ", ") + entry.Ships[s];
        }
        if (!entry.Ships.empty()) {
            text += ")";
        }
    }
    return text;
}

} // namespace tiefensang
