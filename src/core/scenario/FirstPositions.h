#pragma once

// Part of the scenario writer: only the core has this folder on its include path.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tiefensang::scenario {

// The first position of every name of a list, as a walk through the list finds it, without the
// walk: a mission looks up hundreds of groups and locations by name for each file. One array of
// slots (open addressing), so that building it takes no allocation per name.
class FirstPositions {
public:
    // Room for count names; drops the names of before.
    void Reset(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        m_slots.assign(size, Slot{});
        m_mask = size - 1;
    }

    // A name that is there already keeps its first position.
    void Add(std::string_view name, std::size_t position) {
        for (std::size_t i = Hash(name) & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (!slot.Used) {
                slot = Slot{name, position, true};
                return;
            }
            if (slot.Name == name) {
                return;
            }
        }
    }

    // The first position of the name, or -1.
    std::ptrdiff_t Find(std::string_view name) const {
        if (m_slots.empty()) {
            return -1;
        }
        for (std::size_t i = Hash(name) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (!slot.Used) {
                return -1;
            }
            if (slot.Name == name) {
                return static_cast<std::ptrdiff_t>(slot.Position);
            }
        }
    }

private:
    struct Slot {
        std::string_view Name;
        std::size_t Position = 0;
        bool Used = false;
    };

    // FNV-1a: names are short, and the table is at most half full.
    static std::size_t Hash(std::string_view name) {
        std::uint64_t hash = 0xcbf29ce484222325;
        for (const char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
        }
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

} // namespace tiefensang::scenario
