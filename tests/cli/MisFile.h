/*
 * Splits a mission file's text into lines once, in the constructor, and keeps the results in
 * public containers that the lookups then search. The only state carried from line to line is the
 * current section header, which decides where a "key = value" line goes. Values stay text except
 * for coordinates, which are also parsed to numbers.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tiefensang::test {

// Reads back what a test needs of a mission file: the records of its sections ("[Group]", "[Unit]",
// "[Order]", "[Objective]") as key-value maps, and its locations by name, in file order.
struct MisFile {
    using Record = std::map<std::string, std::string>;

    std::map<std::string, std::vector<Record>> Sections;
    std::vector<std::pair<std::string, std::pair<double, double>>> Locations;

    explicit MisFile(const std::string& bytes) {
        std::string section;
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) {
                end = bytes.size();
            }
            const std::string line = bytes.substr(start, end - start);
            // Without a final line break, end is the size, so start passes it and the loop ends.
            start = end + 2;
            if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
                section = line;
                if (section != "[Locations]" && section != "[Coastlines]") {
                    // A repeated header opens a new record, so two "[Unit]" blocks give two;
                    // back() below relies on this one existing.
                    Sections[section].emplace_back();
                }
                continue;
            }
            // The key ends at the first " = ", so "A = B = C" gives "A" and "B = C". An empty line
            // has no separator, so front() is never called on it.
            const std::size_t separator = line.find(" = ");
            if (separator == std::string::npos || line.front() == ';') {
                if (section == "[Locations]") {
                    section.clear(); // the location lines end at the next comment
                }
                continue;
            }
            const std::string key = line.substr(0, separator);
            const std::string value = line.substr(separator + 3);
            if (section == "[Locations]") {
                const std::size_t comma = value.find(',');
                Locations.push_back(
                    {key, {std::stod(value.substr(0, comma)), std::stod(value.substr(comma + 1))}});
                LocationTexts[key] = value;
            } else if (!section.empty() && section != "[Coastlines]" && section != "[Mission]" &&
                       section != "[Radio]") {
                Sections[section].back()[key] = value;
            } else if (section == "[Mission]") {
                Mission[key] = value;
            }
        }
    }

    std::map<std::string, std::string> Mission;
    // The coordinates of each location as written, "lon,lat".
    std::map<std::string, std::string> LocationTexts;

    const std::vector<Record>& Of(const std::string& section) const {
        // Static, so the returned reference stays valid after the call.
        static const std::vector<Record> none;
        const auto found = Sections.find(section);
        return found == Sections.end() ? none : found->second;
    }

    std::pair<double, double> Location(const std::string& name) const {
        for (const auto& [key, position] : Locations) {
            if (key == name) {
                return position;
            }
        }
        // An unknown name gives the same result as a location at 0,0.
        return {0.0, 0.0};
    }
};

} // namespace tiefensang::test
