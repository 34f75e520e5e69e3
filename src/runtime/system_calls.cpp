/*
 * Each wrapper counts its call by kind and then either passes it to the system call of the same
 * name or, when a test has set a failure for that kind and that count, returns -1 with errno set
 * and never calls the system. FailForTesting and FailFromForTesting reset every count and set, in
 * shared atomics, the kind, the count, the errno and whether later calls fail too.
 * CountedForTesting reads the counts back.
 */
#include "runtime/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tmm::rt::sys {

namespace {

// counted is indexed by the Call value, so kCalls must list every kind of Call for each index to
// stay inside the array.
constexpr std::size_t kKinds = sizeof kCalls / sizeof kCalls[0];

std::atomic<int> counted[kKinds];
std::atomic<int> failingKind{-1};
std::atomic<int> failingNth{0};
std::atomic<int> failingError{0};
std::atomic<bool> failingOnward{false};

// Counts the call; true (errno set) when it is the one a test makes fail.
bool Fails(Call call) {
    const int kind = static_cast<int>(call);
    // The call is counted before it is checked, so calls that pass through are counted too. With
    // FailForTesting(Call::Pwrite, 2, e), the first Pwrite gets nth 1 and passes, the second gets
    // 2 and fails, and the third passes; with FailFromForTesting every Pwrite from the second on
    // fails.
    const int nth = ++counted[kind];
    const int failing = failingNth.load();
    // A failing count of 0 means no failure is set, whatever the kind.
    if (kind != failingKind.load() || failing == 0 || (failingOnward.load() ? nth < failing : nth != failing))
        return false;
    errno = failingError.load();
    return true;
}

}  // namespace

int Openat(int folder, const char* name, int flags, mode_t mode) {
    return Fails(Call::Openat) ? -1 : ::openat(folder, name, flags, mode);
}

int Fstat(int fd, struct stat* st) { return Fails(Call::Fstat) ? -1 : ::fstat(fd, st); }

int Fstatat(int folder, const char* name, struct stat* st, int flags) {
    return Fails(Call::Fstatat) ? -1 : ::fstatat(folder, name, st, flags);
}

int Fcntl(int fd, int command, int argument) {
    return Fails(Call::Fcntl) ? -1 : ::fcntl(fd, command, argument);
}

int Flock(int fd, int operation) { return Fails(Call::Flock) ? -1 : ::flock(fd, operation); }

ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) {
    return Fails(Call::Fgetxattr) ? -1 : ::fgetxattr(fd, name, value, size);
}

int Renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return Fails(Call::Renameat) ? -1 : ::renameat(fromFolder, from, toFolder, to);
}

int Fallocate(int fd, int mode, off_t offset, off_t length) {
    return Fails(Call::Fallocate) ? -1 : ::fallocate(fd, mode, offset, length);
}

ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset) {
    return Fails(Call::Pread) ? -1 : ::pread(fd, buffer, count, offset);
}

ssize_t Pwrite(int fd, const void* bytes, std::size_t count, off_t offset) {
    return Fails(Call::Pwrite) ? -1 : ::pwrite(fd, bytes, count, offset);
}

int Ftruncate(int fd, off_t length) { return Fails(Call::Ftruncate) ? -1 : ::ftruncate(fd, length); }

int Fchown(int fd, uid_t owner, gid_t group) { return Fails(Call::Fchown) ? -1 : ::fchown(fd, owner, group); }

ssize_t Flistxattr(int fd, char* list, std::size_t size) {
    return Fails(Call::Flistxattr) ? -1 : ::flistxattr(fd, list, size);
}

int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) {
    return Fails(Call::Fsetxattr) ? -1 : ::fsetxattr(fd, name, value, size, flags);
}

int Fremovexattr(int fd, const char* name) {
    return Fails(Call::Fremovexattr) ? -1 : ::fremovexattr(fd, name);
}

int Fchmod(int fd, mode_t mode) { return Fails(Call::Fchmod) ? -1 : ::fchmod(fd, mode); }

void FailForTesting(Call failing, int nth, int error) {
    // The count is cleared first and set last, so Fails sees 0 and lets calls pass while the kind,
    // errno and mode are being changed.
    failingNth = 0;
    for (std::atomic<int>& count : counted) count = 0;
    failingKind = static_cast<int>(failing);
    failingError = error;
    failingOnward = false;
    failingNth = nth;
}

void FailFromForTesting(Call failing, int nth, int error) {
    // Passing nth 0 resets the counts and sets kind and error without setting a failure yet; the
    // onward flag is set before nth, so the first call that can fail already fails onward.
    FailForTesting(failing, 0, error);
    failingOnward = true;
    failingNth = nth;
}

int CountedForTesting(Call call) { return counted[static_cast<int>(call)].load(); }

}  // namespace tmm::rt::sys
