#pragma once
// Opening a file with the desktop's program (xdg-open), started directly, never through a shell,
// so no character of a file name can change what runs.
#include <filesystem>
#include <functional>

#include "ui/app.h"

namespace tmm::ui {

// Starts the opener for `file` and returns at once: the program never waits for it (an opener
// may hand the file to a viewer and answer only when the viewer ends). Raises run-time error 429
// when the opener cannot be started. When it answers that no program took the file, however late
// that comes, `failed` runs as an event of `app`'s own.
void OpenWithDesktop(App& app, const std::filesystem::path& file, std::function<void()> failed);

}  // namespace tmm::ui
