#pragma once
// The system calls with which a save makes its scratch file, checks it and puts it in place
// (StagedFiles, FolderHandle, ReadFolderStatus of a held folder), made through one place where a
// test can make one of them fail, as a failing disk or a system short of memory makes it fail.
// Each behaves as the system's call of the same name.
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

// The kinds of call above.
enum class Call { Openat, Fstat, Fstatat, Fcntl, Flock, Fgetxattr, Renameat };
inline constexpr Call kCalls[] = {Call::Openat, Call::Fstat,     Call::Fstatat, Call::Fcntl,
                                  Call::Flock,  Call::Fgetxattr, Call::Renameat};

// From now on the calls of each kind are counted afresh, and the `nth` call of the kind `failing`
// (counted from 1) fails with `error`, once, without reaching the system; nth 0: none fails.
void FailForTesting(Call failing, int nth, int error);
// How many calls of the kind `call` were made since FailForTesting was last called.
int CountedForTesting(Call call);

}  // namespace tmm::rt::sys
