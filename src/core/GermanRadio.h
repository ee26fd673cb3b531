#pragma once

#include <string>
#include <vector>

namespace tiefensang {

// One contact of the report: the group's kind letter, its reference point and its heading.
struct ContactLine {
    std::string Kind;
    double Longitude = 0.0;
    double Latitude = 0.0;
    double Heading = 0.0;
};

// The contact report in German, for the German message file: the same contacts, positions and
// headings as the English one, and the closing phrase of the same draw. UTF-8; the writer turns it
// into Windows-1252 with its umlauts.
std::string GermanContactReport(const std::vector<ContactLine>& contacts, double closingDraw);

// The kind of a group as the German report names it; empty for an unknown letter.
std::string GermanContactTextOfKind(const std::string& kind);
// The German closing phrase that the draw selects, without its full stop.
std::string GermanClosingPhraseForDraw(double u);

} // namespace tiefensang
