#include "runtime/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tmm::rt::sys {

namespace {

constexpr std::size_t kKinds = sizeof kCalls / sizeof kCalls[0];

std::atomic<int> counted[kKinds];
std::atomic<int> failingKind{-1};
std::atomic<int> failingNth{0};
std::atomic<int> failingError{0};

// Counts the call; true (errno set) when it is the one a test makes fail.
bool Fails(Call call) {
    const int kind = static_cast<int>(call);
    const int nth = ++counted[kind];
    if (kind != failingKind.load() || nth != failingNth.load()) return false;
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

void FailForTesting(Call failing, int nth, int error) {
    failingNth = 0;
    for (std::atomic<int>& count : counted) count = 0;
    failingKind = static_cast<int>(failing);
    failingError = error;
    failingNth = nth;
}

int CountedForTesting(Call call) { return counted[static_cast<int>(call)].load(); }

}  // namespace tmm::rt::sys
