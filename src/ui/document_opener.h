#pragma once
// Opening a file with the desktop's program (xdg-open), started directly, never through a shell,
// so no character of a file name can change what runs.
#include <filesystem>

namespace tmm::ui {

// Raises run-time error 429 when the opener cannot be started or finds no program for the file.
void OpenWithDesktop(const std::filesystem::path& file);

}  // namespace tmm::ui
