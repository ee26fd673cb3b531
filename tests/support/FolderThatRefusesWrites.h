#pragma once

#include <filesystem>
#include <string>

#ifdef __linux__
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace tiefensang::test {

// While it lives, the system refuses to create a file in the folder, as Windows does in a folder
// under Program Files: its write permission is taken away, and for root, whom permissions do not
// stop, the folder is made immutable as well. Where neither works (another system, a file system
// without the immutable flag), Ready() is false and the test says so. The folder is given back as
// it was when the object goes, so that it can be removed.
class FolderThatRefusesWrites {
public:
    explicit FolderThatRefusesWrites(std::filesystem::path folder) : m_folder(std::move(folder)) {
#ifdef __linux__
        std::error_code error;
        std::filesystem::permissions(m_folder,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove, error);
        if (::geteuid() == 0) {
            m_immutable = SetImmutable(true);
        }
        m_ready = CreatingIsRefused();
#endif
    }
    ~FolderThatRefusesWrites() {
#ifdef __linux__
        if (m_immutable) {
            SetImmutable(false);
        }
        std::error_code error;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
#endif
    }
    FolderThatRefusesWrites(const FolderThatRefusesWrites&) = delete;
    FolderThatRefusesWrites& operator=(const FolderThatRefusesWrites&) = delete;

    bool Ready() const {
        return m_ready;
    }

private:
#ifdef __linux__
    bool SetImmutable(bool on) const {
        const int descriptor = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (descriptor < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return done;
    }
    bool CreatingIsRefused() const {
        const std::filesystem::path probe = m_folder / "refusal-check";
        const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (descriptor >= 0) {
            ::close(descriptor);
            ::unlink(probe.c_str());
            return false;
        }
        return errno == EACCES || errno == EPERM;
    }
#endif

    std::filesystem::path m_folder;
    bool m_immutable = false;
    bool m_ready = false;
};

} // namespace tiefensang::test
