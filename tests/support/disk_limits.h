#pragma once
// Disks that fill up, for tests of what a write does when not every byte reaches the file:
// a file-size limit on the test's own process (writes past it fail with "File too large"), and a
// small file system of its own mounted on a folder (needs the rights to mount; a test skips
// itself without them).
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tmm::testing {

// While it lives, no file of this process can grow past `bytes`: a write past it fails (the
// signal it would raise is ignored, so the write returns an error instead).
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

// A memory file system of `bytes` mounted on `folder` (created when missing) while it lives;
// read-only when asked. Mounted() says whether the system allowed it.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& folder, std::uintmax_t bytes, bool readOnly = false)
        : folder_(folder) {
        std::filesystem::create_directories(folder_);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    int Error() const { return error_; }
    const std::filesystem::path& path() const { return folder_; }

    // Makes the mounted file system read-only from now on; false when the system refused.
    bool RemountReadOnly() {
        return mounted_ && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Bytes a file can still take.
    std::uintmax_t Free() const {
        struct statvfs st {};
        if (::statvfs(folder_.c_str(), &st) != 0) return 0;
        return static_cast<std::uintmax_t>(st.f_bavail) * st.f_frsize;
    }
    // Fills the file system with a file of its own until exactly `left` bytes (whole blocks) are
    // free, or as near as the blocks allow.
    void LeaveFree(std::uintmax_t left, const std::string& fillerName = "filler") {
        const std::uintmax_t free = Free();
        if (free <= left) return;
        std::ofstream out(folder_ / fillerName, std::ios::binary | std::ios::app);
        const std::string block(static_cast<std::size_t>(free - left), '\0');
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    int error_ = 0;
};

}  // namespace tmm::testing
