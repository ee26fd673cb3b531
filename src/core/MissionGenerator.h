#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tiefensang {

struct MissionModel;
class ChoiceTable;
class RandomSource;
class Prompts;

// The working values that the steps of a run share. They live on the generator and keep their values
// from one run to the next; every run sets each of them before it reads it.
struct GeneratorWorkingValues {
    static constexpr int kGroupSlots = 41;
    static constexpr int kShipSlots = 101;

    double MapLonMin = 0.0;
    double MapLonMax = 0.0;
    double MapLatMin = 0.0;
    double MapLatMax = 0.0;
    double MapLonSpan = 0.0;
    double MapLatSpan = 0.0;
    std::int16_t ScopeGrid = 0;
    double CellLonSize = 0.0;
    double CellLatSize = 0.0;
    double AreaLonMin = 0.0;
    double AreaLonMax = 0.0;
    double AreaLatMin = 0.0;
    double AreaLatMax = 0.0;
    double PositionJitter = 0.0;
    double ShipSpacing = 0.0;
    std::int16_t GroupCount = 0;

    std::array<std::string, kGroupSlots> GroupKind;
    std::array<std::string, kGroupSlots> ContactText;
    std::array<std::int16_t, kGroupSlots> GroupSize{};
    std::array<std::int16_t, kGroupSlots> EscortCount{};
    std::array<std::int16_t, kGroupSlots> FormationColumns{};
    std::array<std::int16_t, kGroupSlots> FormationRows{};
    std::array<std::array<double, kShipSlots>, kGroupSlots> ShipLon{};
    std::array<std::array<double, kShipSlots>, kGroupSlots> ShipLat{};
    std::array<std::array<double, kShipSlots>, kGroupSlots> EscortLon{};
    std::array<std::array<double, kShipSlots>, kGroupSlots> EscortLat{};
    std::array<double, kGroupSlots> DestLon{};
    std::array<double, kGroupSlots> DestLat{};
    std::array<double, kGroupSlots> GroupHeading{};
    std::array<std::int16_t, kGroupSlots> FirstUnitIndex{};
};

// A zig-zag course for merchant convoys: legs of LegLength degrees along the course, alternating
// LateralOffset degrees to port and starboard. Off unless a front end turns it on.
struct ZigZagSettings {
    bool Merchants = false;
    double LateralOffset = 0.0;
    double LegLength = 0.0;
};

// Turns the current options into one random mission in the model and writes it out.
class MissionGenerator {
public:
    MissionGenerator(MissionModel& model, const ChoiceTable& choices, RandomSource& random, Prompts& prompts);

    // Where the mission file goes (UTF-8). Empty: the current directory.
    void SetMissionDirectory(std::string directory) { m_missionDirectory = std::move(directory); }
    void SetZigZag(const ZigZagSettings& zigZag) { m_zigZag = zigZag; }

    // One whole run. True when it reached its end ("Mission generated."), false when it stopped on a
    // failure; the writers' own problems do not count, they report them themselves.
    bool GenerateMission();

    // The path that the run hands to the mission file writer.
    std::string MissionFilePath() const;

    const GeneratorWorkingValues& WorkingValues() const { return m_w; }

private:
    MissionModel& m_model;
    const ChoiceTable& m_choices;
    RandomSource& m_random;
    Prompts& m_prompts;
    std::string m_missionDirectory;
    ZigZagSettings m_zigZag;
    GeneratorWorkingValues m_w;
};

} // namespace tiefensang
