#include "core/GermanRadio.h"

#include "core/Geometry.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace tiefensang {

namespace {

// Row by row the phrases of the English table, in the same spirit.
const std::array<const char*, 15> kGermanClosingPhrases = {"VIEL GLÜCK, HERR KALEUN",
                                                           "SIE HABEN ANZUGREIFEN UND ZU VERNICHTEN",
                                                           "GEBEN SIE IHR BESTES",
                                                           "MACHEN SIE SIE NIEDER",
                                                           "VERSENKEN SIE SO VIELE WIE MÖGLICH",
                                                           "SIE GEHÖREN ALLE IHNEN",
                                                           "SEIEN SIE VORSICHTIG UND TÖDLICH",
                                                           "SCHICKEN SIE SIE AUF DEN MEERESGRUND",
                                                           "IHRE AUFGABE IST ES, SIE ZU VERSENKEN",
                                                           "VERNICHTEN SIE SIE",
                                                           "WIR ZÄHLEN AUF SIE",
                                                           "REIBEN SIE SIE AUF",
                                                           "IHR UNTERGANG IST IHRE AUFGABE",
                                                           "ABFANGEN UND VERNICHTEN",
                                                           "HEIZEN SIE IHNEN EIN"};

// The position as the English report gives it, in capitals; east would read "O" (Ost).
std::string Position(double value, bool isLongitude) {
    std::string text = FormatLatLon(value, isLongitude);
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (isLongitude && !text.empty() && text.back() == 'E') {
        text.back() = 'O';
    }
    return text;
}

} // namespace

std::string GermanClosingPhraseForDraw(double u) {
    return kGermanClosingPhrases.at(
        static_cast<std::size_t>(std::floor(static_cast<double>(kGermanClosingPhrases.size()) * u)));
}

std::string GermanContactReport(const std::vector<ContactLine>& contacts, double closingDraw) {
    std::string message = "FEINDMELDUNG\r\n\r\nIN IHREM GEBIET WURDEN FOLGENDE KONTAKTE GEMELDET:\r\n\r\n";
    for (const ContactLine& contact : contacts) {
        message += std::string(PropertiesOf(contact.Kind).GermanContactText) + " BEI " +
                   Position(contact.Longitude, true) + ", " + Position(contact.Latitude, false) + ", KURS " +
                   std::to_string(static_cast<long long>(contact.Heading)) + kDegreeSign + "\r\n";
    }
    message += "\r\n" + GermanClosingPhraseForDraw(closingDraw) + ".";
    return message;
}

} // namespace tiefensang
