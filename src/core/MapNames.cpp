#include "core/MapNames.h"

#include "core/ServiceHistory.h"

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

std::string LineUpText(const std::vector<std::string>& unitClasses) {
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& unitClass : unitClasses) {
        const std::string name = MapClassName(unitClass);
        bool counted = false;
        for (auto& [known, count] : counts) {
            if (known == name) {
                ++count;
                counted = true;
                break;
            }
        }
        if (!counted) {
            counts.emplace_back(name, 1);
        }
    }
    std::string text;
    for (const auto& [name, count] : counts) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(count) + " \xC3\x97 " + name;
    }
    return text;
}

} // namespace tiefensang
