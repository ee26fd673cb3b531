#pragma once

#include "core/ByteSink.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

namespace tiefensang::test {

// A disk that fills: it takes the first `room` bytes and passes them on to the sink behind it, and
// fails every write from the one that does not fit on, keeping what fitted of it.
class SinkThatFills : public ByteSink {
public:
    SinkThatFills(std::size_t room, std::unique_ptr<ByteSink> behind)
        : m_room(room), m_behind(std::move(behind)) {}
    bool Write(const char* data, std::size_t size) override {
        const std::size_t taken = std::min(size, m_room);
        m_room -= taken;
        const bool passed = taken == 0 || m_behind->Write(data, taken);
        return passed && taken == size;
    }
    bool Close() override { return m_behind->Close(); }

private:
    std::size_t m_room;
    std::unique_ptr<ByteSink> m_behind;
};

} // namespace tiefensang::test
