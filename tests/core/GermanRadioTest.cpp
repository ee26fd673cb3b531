#include "core/GermanRadio.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

TEST(GermanRadio, EveryKindItsGermanNameAndEastReadsOst) {
    const std::vector<ContactLine> contacts = {
        {GroupKind::Merchant, -33.5, 46.25, 5.0},
        {GroupKind::Cruiser, -13.0, 57.6, 359.0},
        {GroupKind::Battleship, -51.0, 42.1, 0.0},
        {GroupKind::Carrier, 2.5, -1.75, 90.0},
    };
    EXPECT_EQ(GermanContactReport(contacts, 0.0),
              "FEINDMELDUNG\r\n\r\n"
              "IN IHREM GEBIET WURDEN FOLGENDE KONTAKTE GEMELDET:\r\n\r\n"
              "GELEITZUG BEI 33\xC2\xB0 30'W, 46\xC2\xB0 15'N, KURS 5\xC2\xB0\r\n"
              "KRIEGSSCHIFFE BEI 13\xC2\xB0 0'W, 57\xC2\xB0 36'N, KURS 359\xC2\xB0\r\n"
              "SCHLACHTSCHIFFGRUPPE BEI 51\xC2\xB0 0'W, 42\xC2\xB0 6'N, KURS 0\xC2\xB0\r\n"
              "FLUGZEUGTR\xC3\x84GERGRUPPE BEI 2\xC2\xB0 30'O, 1\xC2\xB0 45'S, KURS 90\xC2\xB0\r\n"
              "\r\n"
              "VIEL GL\xC3\x9C"
              "CK, HERR KALEUN.");
    EXPECT_EQ(GroupKindOfLetter("X"), std::nullopt);
}

// The same draw picks the phrase of the same row as the English table.
TEST(GermanRadio, ClosingPhrasesByDraw) {
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0, "VIEL GL\xC3\x9C"
              "CK, HERR KALEUN"},
        {6.5 / 15, "SEIEN SIE VORSICHTIG UND T\xC3\x96"
                   "DLICH"},
        {10.5 / 15, "WIR Z\xC3\x84HLEN AUF SIE"},
        {0.9999999999, "HEIZEN SIE IHNEN EIN"},
    };
    for (const auto& [u, phrase] : cases) {
        EXPECT_EQ(GermanClosingPhraseForDraw(u), phrase) << u;
    }
}

} // namespace
} // namespace tiefensang
