#pragma once
// A numbered file opened for output by its name, as a test writes one; the program itself writes
// only files it has made, through the descriptors it made them with.
#include <fcntl.h>

#include <cerrno>
#include <filesystem>

#include "runtime/files.h"

namespace tmm::testing {

// Opens `path` as file `number` of `files` for output, made or emptied (added to when `append`).
// Raises error 75 with the system's reason when it cannot be opened, and what OpenOutput raises.
inline void OpenOutputFile(rt::Files& files, int number, const std::filesystem::path& path, bool append = false) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0) rt::RaiseFileAccessError(path, errno);
    files.OpenOutput(number, fd, path);
}

}  // namespace tmm::testing
