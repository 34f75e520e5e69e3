#pragma once
// Opening a file with the desktop's program (xdg-open), started directly, never through a shell,
// so no character of a file name can change what runs.
#include <filesystem>
#include <functional>

namespace tmm::ui {

// Waits for the opener's own answer however long it takes (a slow desktop may need seconds to
// start a program), calling `whileWaiting` (if any) first and then about every 20 ms, so windows
// go on painting. Raises run-time error 429 when the opener cannot be started or answers that
// it found no program for the file, or none could open it.
void OpenWithDesktop(const std::filesystem::path& file, const std::function<void()>& whileWaiting = {});

}  // namespace tmm::ui
