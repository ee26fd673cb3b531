#pragma once

#include "core/GroupKinds.h"

#include <string>
#include <vector>

namespace tiefensang {

// One contact of the report: the group's kind, its reference point and its heading.
struct ContactLine {
    GroupKind Kind = GroupKind::Merchant;
    double Longitude = 0.0;
    double Latitude = 0.0;
    double Heading = 0.0;
};

// The contact report in German, for the German message file: the same contacts, positions and
// headings as the English one, and the closing phrase of the same draw. UTF-8; the writer turns it
// into Windows-1252 with its umlauts.
std::string GermanContactReport(const std::vector<ContactLine>& contacts, double closingDraw);

// The German closing phrase that the draw selects, without its full stop.
std::string GermanClosingPhraseForDraw(double u);

} // namespace tiefensang
