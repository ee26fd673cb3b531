#pragma once

#include <string>
#include <string_view>

namespace tiefensang {

// Text for an XML document: the five special characters as entities, every byte sequence that is not
// well-formed UTF-8 as U+FFFD, and every character that XML 1.0 forbids (control characters other than
// tab, line feed and carriage return; U+FFFE, U+FFFF) as "?". The result is always well-formed XML text.
std::string XmlText(std::string_view utf8);

// A coordinate for an SVG attribute: fixed point with two decimals and a point as the decimal
// separator, whatever the locale.
std::string SvgNumber(double value);

} // namespace tiefensang
