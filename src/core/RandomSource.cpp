/*
 * Gives out uniform numbers for a generation run, either computed from a seeded 64-bit engine or
 * replayed from a list fixed beforehand.
 */
#include "core/RandomSource.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace tiefensang {

MersenneRandomSource::MersenneRandomSource(std::uint64_t seed) : m_engine(seed) {}

double MersenneRandomSource::Next() {
    // The top 53 bits fill a double's mantissa exactly: multiples of 2^-53 in [0, 1).
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

std::uint64_t MersenneRandomSource::ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

ScriptedRandomSource::ScriptedRandomSource(std::vector<double> values) : m_values(std::move(values)) {}

double ScriptedRandomSource::Next() {
    // Checked before the index moves, so a failed draw leaves the count of used values as it was.
    // An empty list throws on the first call.
    if (m_next >= m_values.size()) {
        throw std::out_of_range("scripted random sequence exhausted after " +
                                std::to_string(m_values.size()) + " draws");
    }
    return m_values[m_next++];
}

} // namespace tiefensang
