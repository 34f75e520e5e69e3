#pragma once
// The system calls with which a save makes its scratch file, checks it and puts it in place
// (StagedFiles, FolderHandle, ReadFolderStatus of a held folder), gives it the access of the file
// it replaces, or writes a file over in place, made through one place where a test can make one of
// them fail, as a failing disk or a system short of memory makes it fail. Each behaves as the
// system's call of the same name.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace tmm::rt::sys {

int Openat(int folder, const char* name, int flags, mode_t mode = 0);
int Fstat(int fd, struct stat* st);
int Fstatat(int folder, const char* name, struct stat* st, int flags);
int Fcntl(int fd, int command, int argument = 0);
int Flock(int fd, int operation);
ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size);
int Renameat(int fromFolder, const char* from, int toFolder, const char* to);

// A file written over in place: what it held read, room taken, the document written, the file cut.
int Fallocate(int fd, int mode, off_t offset, off_t length);
ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset);
ssize_t Pwrite(int fd, const void* bytes, std::size_t count, off_t offset);
int Ftruncate(int fd, off_t length);
// A scratch file given the access of the file it replaces.
int Fchown(int fd, uid_t owner, gid_t group);
ssize_t Flistxattr(int fd, char* list, std::size_t size);
int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags);
int Fremovexattr(int fd, const char* name);
int Fchmod(int fd, mode_t mode);

// The kinds of call above.
enum class Call {
    Openat, Fstat, Fstatat, Fcntl, Flock, Fgetxattr, Renameat,
    Fallocate, Pread, Pwrite, Ftruncate,
    Fchown, Flistxattr, Fsetxattr, Fremovexattr, Fchmod,
};
inline constexpr Call kCalls[] = {
    Call::Openat,    Call::Fstat,  Call::Fstatat, Call::Fcntl,     Call::Flock,  Call::Fgetxattr, Call::Renameat,
    Call::Fallocate, Call::Pread,  Call::Pwrite,  Call::Ftruncate,
    Call::Fchown,    Call::Flistxattr, Call::Fsetxattr, Call::Fremovexattr, Call::Fchmod,
};

// From now on the calls of each kind are counted afresh, and the `nth` call of the kind `failing`
// (counted from 1) fails with `error`, once, without reaching the system; nth 0: none fails.
void FailForTesting(Call failing, int nth, int error);
// As FailForTesting, but the `nth` call of the kind and every one after it fail, as on a disk that
// has gone bad.
void FailFromForTesting(Call failing, int nth, int error);
// How many calls of the kind `call` were made since FailForTesting was last called.
int CountedForTesting(Call call);

}  // namespace tmm::rt::sys
