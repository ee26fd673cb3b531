#pragma once

#include "core/RandomSource.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

namespace tiefensang::fuzz {

// The fuzzer's bytes, read front to back: single bytes for choices, pairs of bytes for draws.
class FuzzedInput {
public:
    FuzzedInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Exhausted() const { return m_next >= m_size; }
    std::size_t Size() const { return m_size; }

    std::uint8_t Byte() { return m_next < m_size ? m_data[m_next++] : 0; }
    std::uint16_t Word() {
        const std::uint16_t high = Byte();
        return static_cast<std::uint16_t>(high << 8 | Byte());
    }
    // A hash of all bytes, to seed what follows once they run out.
    std::uint64_t Hash() const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < m_size; ++i) {
            h = (h ^ m_data[i]) * 1099511628211ull;
        }
        return h;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_next = 0;
};

// Draws chosen by the fuzzer: every pair of bytes is one u, with 0xFFFF standing for the largest u
// below 1, so that both ends of [0, 1) come up. Once the bytes run out the draws go on from a
// Mersenne Twister seeded by them: a run whose loops wait for a lucky draw still ends, as it does
// with the real source.
class FuzzedRandomSource : public RandomSource {
public:
    explicit FuzzedRandomSource(FuzzedInput& input) : m_input(input), m_rest(input.Hash()) {}

    double Next() override {
        ++m_draws;
        if (!m_input.Exhausted()) {
            const std::uint16_t w = m_input.Word();
            return w == 0xFFFF ? std::nextafter(1.0, 0.0) : w / 65536.0;
        }
        return static_cast<double>(m_rest() >> 11) * 0x1.0p-53;
    }
    std::size_t Draws() const { return m_draws; }

private:
    FuzzedInput& m_input;
    std::mt19937_64 m_rest;
    std::size_t m_draws = 0;
};

} // namespace tiefensang::fuzz
