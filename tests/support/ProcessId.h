#pragma once

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace tiefensang::test {

// Tells apart test processes that run at the same time (several builds, ctest -j), so that their
// temporary directories never meet. getpid is POSIX; Windows compilers spell it _getpid.
inline long CurrentProcessId() {
#ifdef _WIN32
    return static_cast<long>(::_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

} // namespace tiefensang::test
