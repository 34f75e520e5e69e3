/*
 * Starts xdg-open on the file without waiting; `failed` runs only when the helper reports failure.
 */
#include "ui/document_opener.h"

namespace tmm::ui {

void OpenWithDesktop(App& app, const std::filesystem::path& file, std::function<void()> failed) {
    app.StartHelper({"xdg-open", file.string()}, [failed = std::move(failed)](bool succeeded) {
        if (!succeeded && failed) failed();
    });
}

}  // namespace tmm::ui
