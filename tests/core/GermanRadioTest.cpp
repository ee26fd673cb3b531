#include "core/GermanRadio.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

// Positions latitude first with two-digit minutes, courses in three digits, the group names of the
// U-boat command's reports, and east as "O" (Ost).
TEST(GermanRadio, EveryKindInTheWordsOfTheTime) {
    const std::vector<ContactLine> contacts = {
        {GroupKind::Merchant, -33.5, 46.25, 5.0},
        {GroupKind::Cruiser, -13.0, 57.6, 359.0},
        {GroupKind::Battleship, -51.0, 42.1, 0.0},
        {GroupKind::Carrier, 2.5, -1.75, 90.9},
    };
    EXPECT_EQ(GermanContactReport(contacts, 0.0),
              "FEINDMELDUNG\r\n\r\n"
              "FEIND IN IHREM SEEGEBIET:\r\n\r\n"
              "GELEITZUG IN 46\xC2\xB0 15' N, 33\xC2\xB0 30' W, KURS 005\r\n"
              "KREUZER IN 57\xC2\xB0 36' N, 13\xC2\xB0 00' W, KURS 359\r\n"
              "SCHLACHTSCHIFF IN 42\xC2\xB0 06' N, 51\xC2\xB0 00' W, KURS 000\r\n"
              "FLUGZEUGTR\xC3\x84GER IN 1\xC2\xB0 45' S, 2\xC2\xB0 30' O, KURS 090\r\n"
              "\r\n"
              "RAN!");
    EXPECT_EQ(GroupKindOfLetter("X"), std::nullopt);
}

// Five phrases when the report names a convoy, four without "Auf Geleitzug operieren.".
TEST(GermanRadio, ClosingPhrasesByDraw) {
    struct Case {
        double u;
        bool convoy;
        const char* phrase;
    };
    const std::vector<Case> cases = {
        {0.0, true, "RAN!"},
        {0.45, true, "ANGREIFEN!"},
        {0.65, true, "AUF GELEITZUG OPERIEREN."},
        {0.9999999999, true, "F\xC3\x9CHLUNG HALTEN!"},
        {0.3, false, "ANGRIFF, RAN, VERSENKEN!"},
        {0.65, false, "ANGREIFEN!"},
        {0.9999999999, false, "F\xC3\x9CHLUNG HALTEN!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GermanClosingPhraseForDraw(c.u, c.convoy), c.phrase) << c.u << " " << c.convoy;
    }
    // A report of warships alone never says "operate against the convoy".
    const std::string warshipsOnly = GermanContactReport({{GroupKind::Cruiser, -20.0, 50.0, 10.0}}, 0.6);
    EXPECT_EQ(warshipsOnly.find("GELEITZUG"), std::string::npos);
}

} // namespace
} // namespace tiefensang
