/*
 * Maps a draw u to a class name, group kind or closing phrase by way of fixed tables. Nothing here
 * makes random numbers: the same u gives the same row, so the caller owns the randomness. The draw
 * functions all go through Pick and share its range, 0 up to but not including 1. A row that
 * appears more than once is drawn more often, so adding, removing or moving rows changes what a
 * given u yields.
 */
#include "core/GeneratorTables.h"

#include "core/OptionTables.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tiefensang {

namespace {

// Int(size × u): the entry of a table of that many rows that the draw selects.
template <typename Row, std::size_t N>
Row Pick(const std::array<Row, N>& table, double u) {
    // With 21 rows, u = 0.5 gives 10.5 and so row 10, counted from 0. A u of 1 gives the row
    // number N, for which at() throws std::out_of_range; a negative u must not come in, since
    // converting a negative row number to size_t is undefined.
    return table.at(static_cast<std::size_t>(std::floor(static_cast<double>(N) * u)));
}

// NSSUBoat7C fills rows 6 to 12, seven of 21, so a third of evenly spread draws give it;
// NSSUBoat7B and NSSUBoat7C41 have two rows each.
const std::array<const char*, 21> kRandomUBoats = {
    "NSSUBoat2B",   "NSSUBoat2C", "NSSUBoat2D", "NSSUBoat7A", "NSSUBoat7B",   "NSSUBoat7B",  "NSSUBoat7C",
    "NSSUBoat7C",   "NSSUBoat7C", "NSSUBoat7C", "NSSUBoat7C", "NSSUBoat7C",   "NSSUBoat7C",  "NSSUBoat7C41",
    "NSSUBoat7C41", "NSSUBoat9A", "NSSUBoat9B", "NSSUBoat9C", "NSSUBoat9C40", "NSSUBoat9D2", "NSSUBoat21"};

constexpr GroupKind kM = GroupKind::Merchant;
// Five of the eight rows are merchants. Draws from 0.125 up to 0.5 give the three warship kinds:
// 0.3 gives 2.4, row 2, a battleship.
const std::array<GroupKind, 8> kRandomKinds = {
    kM, GroupKind::Cruiser, GroupKind::Battleship, GroupKind::Carrier, kM, kM, kM, kM};
// The order differs from that in kRandomKinds, so a draw cannot be carried over between the two:
// here 0.5 gives row 1, a cruiser.
const std::array<GroupKind, 3> kWarshipKinds = {GroupKind::Carrier, GroupKind::Cruiser,
                                                GroupKind::Battleship};

// Repeats set the weights: MFCCargoGB has four of the 20 rows, MFCCargo and MSCLiberty three each.
const std::array<const char*, 20> kMerchants = {
    "MFCCargo",   "MFCVictoryGB", "MOTgenTankerGB", "MSCLiberty", "MSCCargoGB", "MPPTroopTransportGB",
    "MFCCargoGB", "MSCLibertyGB", "MOTT2tankerGB",  "MFCCargoGB", "MFCCargoGB", "MSCCargo2",
    "MSCCargo",   "MFCCargoGB",   "MFCVictory",     "MSCLiberty", "MFCCargo",   "MSCLiberty",
    "MFCCargo",   "MSCCargoGB"};

// No name repeats, so each cruiser has a tenth of the range.
const std::array<const char*, 10> kCruisers = {"NCABaltimore", "NCANorfolk", "NCALondon",  "NCAKent",
                                               "NCLDido",      "NCLFiji",    "NCLLeander", "NCLPerth",
                                               "NCLCleveland", "NCLOmaha"};

const std::array<const char*, 9> kBattleships = {"NBBQElizabeth", "NBBRSovereign", "NBBIowa",
                                                 "NCAKent",       "NBBNCarolina",  "NBBSdakota",
                                                 "NBBTexas",      "NBBQElizabeth", "NBBRSovereign"};

// The first two names return at the end, which gives them two chances in six against one for the
// others.
const std::array<const char*, 6> kCarriers = {"NCVArkRoyal",   "NCVIllustrious", "NCVEssex",
                                              "NCVEnterprise", "NCVArkRoyal",    "NCVIllustrious"};

const std::array<const char*, 5> kEscorts = {"NDDClemson", "NDDA", "NDDBenson", "Ncastle", "NDEEdsall"};

const std::array<const char*, 15> kClosingPhrases = {"GOOD LUCK, COMMANDER",
                                                     "YOU ARE TO ENGAGE AND DESTROY",
                                                     "DO YOUR BEST",
                                                     "KILL THEM",
                                                     "SINK AS MANY AS YOU CAN",
                                                     "THEY ARE ALL YOURS",
                                                     "BE CAREFUL, AND BE DEADLY",
                                                     "SEND THEM TO THE BOTTOM OF THE SEA",
                                                     "YOUR JOB IS TO SINK THEM",
                                                     "DESTROY THEM",
                                                     "WE ARE COUNTING ON YOU",
                                                     "ANNIHILATE THEM",
                                                     "THEIR DEATH IS YOUR JOB",
                                                     "INTERCEPT AND DESTROY",
                                                     "GIVE THEM HELL"};

} // namespace

std::string TwoDigits(int number) {
    // 7 becomes "07". Other numbers keep their full text, so 123 stays "123" and -5 stays "-5".
    if (number >= 0 && number < 10) {
        return {'0', static_cast<char>('0' + number)};
    }
    return std::to_string(number);
}

std::optional<std::string> UBoatClassOf(std::string_view typeName) {
    // A name without an entry in kUBoatTypes yields a null pointer and so an empty optional, which
    // the caller must check before using the class.
    if (const UBoatMeaning* type = MeaningOf(kUBoatTypes, typeName)) {
        return std::string(type->Class);
    }
    return std::nullopt;
}

std::string RandomUBoatClassForDraw(double u) {
    return Pick(kRandomUBoats, u);
}
GroupKind RandomKindForDraw(double u) {
    return Pick(kRandomKinds, u);
}
GroupKind WarshipKindForDraw(double u) {
    return Pick(kWarshipKinds, u);
}

std::string MerchantClassForDraw(double u) {
    return Pick(kMerchants, u);
}
std::string CruiserClassForDraw(double u) {
    return Pick(kCruisers, u);
}
std::string BattleshipClassForDraw(double u) {
    return Pick(kBattleships, u);
}
std::string CarrierClassForDraw(double u) {
    return Pick(kCarriers, u);
}
std::string EscortClassForDraw(double u) {
    return Pick(kEscorts, u);
}
std::string ClosingPhraseForDraw(double u) {
    return Pick(kClosingPhrases, u);
}

} // namespace tiefensang
