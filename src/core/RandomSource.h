#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace tiefensang {

// Where every u of a generation run comes from: a fresh uniform number in [0, 1) per call.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;
};

// The production source: a 64-bit Mersenne Twister, 53 bits per draw, so 1.0 never comes out and the
// same seed gives the same sequence on every machine.
class MersenneRandomSource : public RandomSource {
public:
    explicit MersenneRandomSource(std::uint64_t seed);
    double Next() override;
    // Starts the sequence again as a new source with this seed would.
    void Reseed(std::uint64_t seed) { m_engine.seed(seed); }

    // A seed taken from the system clock.
    static std::uint64_t ClockSeed();

private:
    std::mt19937_64 m_engine;
};

// A fixed sequence of u values, for tests that choose every draw of a run. Running past its end
// throws std::out_of_range, so a test that scripts too few draws fails loudly.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<double> values);
    double Next() override;

    std::size_t Used() const { return m_next; }
    std::size_t Remaining() const { return m_values.size() - m_next; }

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
};

} // namespace tiefensang
