#include "core/FolderLock.h"

#include "core/GamePaths.h"

#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tiefensang {

namespace {

constexpr std::chrono::milliseconds kRetryPause{20};

#ifndef _WIN32
// A record lock on the whole lock file, of the open file (not of the process): Wine maps the Windows
// build's LockFileEx to record locks, which flock does not see, and a lock of the open file ends with
// its own descriptor alone, not with any other descriptor of the file that the process closes.
int TakeRecordLock(int descriptor) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    return ::fcntl(descriptor, F_OFD_SETLK, &whole);
}
#endif

} // namespace

std::string FolderLock::LockFilePath(const std::string& utf8Directory) {
    return GameFilePath(utf8Directory, {kLockFileName});
}

FolderLock::~FolderLock() {
    Release();
}

#ifdef _WIN32

bool FolderLock::Held() const {
    return m_handle != nullptr;
}

FolderLock::Outcome FolderLock::Take(const std::string& utf8Directory, std::chrono::milliseconds wait) {
    Release();
    const std::filesystem::path path = PathFromUtf8(LockFilePath(utf8Directory));
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Outcome::Failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED whole{};
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
            m_handle = handle;
            return Outcome::Taken;
        }
        const bool busy = ::GetLastError() == ERROR_LOCK_VIOLATION;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            ::CloseHandle(handle);
            return busy ? Outcome::Busy : Outcome::Failed;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void FolderLock::Release() {
    if (m_handle != nullptr) {
        OVERLAPPED whole{};
        ::UnlockFileEx(m_handle, 0, 1, 0, &whole);
        ::CloseHandle(m_handle);
        m_handle = nullptr;
    }
}

#else

bool FolderLock::Held() const {
    return m_descriptor >= 0;
}

FolderLock::Outcome FolderLock::Take(const std::string& utf8Directory, std::chrono::milliseconds wait) {
    Release();
    const std::filesystem::path path = PathFromUtf8(LockFilePath(utf8Directory));
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
        return Outcome::Failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Both locks, so that a run of either build sees the other's: flock as earlier versions of
    // this program take it, and a record lock as the Windows build under Wine takes it.
    bool flocked = false;
    for (;;) {
        const int result = flocked ? TakeRecordLock(descriptor) : ::flock(descriptor, LOCK_EX | LOCK_NB);
        if (result == 0) {
            if (flocked) {
                m_descriptor = descriptor;
                return Outcome::Taken;
            }
            flocked = true;
            continue;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        const bool busy = error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor); // ends the flock too
            return busy ? Outcome::Busy : Outcome::Failed;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void FolderLock::Release() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor); // closing the last descriptor of the file ends its lock
        m_descriptor = -1;
    }
}

#endif

} // namespace tiefensang
