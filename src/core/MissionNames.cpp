#include "core/MissionNames.h"

#include <algorithm>
#include <charconv>

namespace tiefensang {

namespace {

// Writes a name straight into its field, without a temporary for any of its parts. The digits are
// those of std::to_string and TwoDigits.
class NameWriter {
public:
    explicit NameWriter(std::string& target) : m_target(target) { m_target.clear(); }

    NameWriter& Text(std::string_view text) {
        m_target.append(text);
        return *this;
    }
    NameWriter& Letter(char c) {
        m_target.push_back(c);
        return *this;
    }
    NameWriter& Number(int number) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        m_target.append(digits, end);
        return *this;
    }
    NameWriter& TwoDigits(int number) {
        if (number >= 0 && number < 100) {
            return Letter(static_cast<char>('0' + number / 10)).Letter(static_cast<char>('0' + number % 10));
        }
        return Number(number);
    }

private:
    std::string& m_target;
};

// A name of a prefix, two digits, a letter and two digits, as a batch writes hundreds for each
// mission: in one piece, when both numbers have two digits. False, and nothing written, otherwise.
bool WriteTwoDigitPair(std::string& target, std::string_view prefix, int g, char between, int k) {
    constexpr std::size_t kMostPrefix = 8;
    if (g < 0 || g >= 100 || k < 0 || k >= 100 || prefix.size() > kMostPrefix) {
        return false;
    }
    char name[kMostPrefix + 5];
    std::copy(prefix.begin(), prefix.end(), name);
    char* const digits = name + prefix.size();
    digits[0] = static_cast<char>('0' + g / 10);
    digits[1] = static_cast<char>('0' + g % 10);
    digits[2] = between;
    digits[3] = static_cast<char>('0' + k / 10);
    digits[4] = static_cast<char>('0' + k % 10);
    target.assign(name, prefix.size() + 5);
    return true;
}

// The letters that follow "Cgg" in a group's location names.
constexpr char kShipSlot = 'S';
constexpr char kEscortSlot = 'E';
constexpr char kCourseSlot = 'Z';

void WriteLocationName(std::string& target, int g, char slot, int k) {
    if (WriteTwoDigitPair(target, "C", g, slot, k)) {
        return;
    }
    NameWriter(target).Letter('C').TwoDigits(g).Letter(slot).TwoDigits(k);
}

std::string LocationPrefix(int g, char slot) {
    std::string prefix;
    NameWriter(prefix).Letter('C').TwoDigits(g).Letter(slot);
    return prefix;
}

} // namespace

std::string GroupName(int g) {
    std::string name;
    NameWriter(name).Text("Group ").Number(g);
    return name;
}

void WriteShipName(std::string& target, int g, int k) {
    if (WriteTwoDigitPair(target, "Ship ", g, '-', k)) {
        return;
    }
    NameWriter(target).Text("Ship ").TwoDigits(g).Letter('-').TwoDigits(k);
}

void WriteEscortGroupName(std::string& target, int g, int k) {
    NameWriter(target).Text("Escort ").Number(g).Letter('-').Number(k);
}

void WriteEscortName(std::string& target, int g, int k) {
    if (WriteTwoDigitPair(target, "Escort ", g, '-', k)) {
        return;
    }
    NameWriter(target).Text("Escort ").TwoDigits(g).Letter('-').TwoDigits(k);
}

void WriteShipLocationName(std::string& target, int g, int k) {
    WriteLocationName(target, g, kShipSlot, k);
}

void WriteEscortLocationName(std::string& target, int g, int k) {
    WriteLocationName(target, g, kEscortSlot, k);
}

std::string ShipLocationPrefix(int g) {
    return LocationPrefix(g, kShipSlot);
}

std::string EscortLocationPrefix(int g) {
    return LocationPrefix(g, kEscortSlot);
}

std::string DestinationName(int g) {
    return LocationPrefix(g, kCourseSlot);
}

std::string ZigZagLegName(int g, int k) {
    std::string name;
    WriteLocationName(name, g, kCourseSlot, k);
    return name;
}

bool IsFormationLocationName(std::string_view name) {
    return name.size() >= 4 && name[0] == 'C' && (name[3] == kShipSlot || name[3] == kEscortSlot);
}

} // namespace tiefensang
