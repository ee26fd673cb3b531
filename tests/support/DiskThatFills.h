#pragma once

#ifndef _WIN32
#include <csignal>
#include <cstddef>
#include <sys/resource.h>

namespace tiefensang::test {

// While it lives, no file of this process grows past the given size: a write beyond it fails as on
// a disk that is full, for root too, and wherever the file is (a temporary beside its target
// included). The signal that would end the process is ignored, so the write just fails.
class DiskThatFills {
public:
    explicit DiskThatFills(std::size_t bytesPerFile) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytesPerFile;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~DiskThatFills() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    DiskThatFills(const DiskThatFills&) = delete;
    DiskThatFills& operator=(const DiskThatFills&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace tiefensang::test
#endif
