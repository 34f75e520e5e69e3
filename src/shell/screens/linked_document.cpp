/*
 * Keeps a linked file's path, stored only after checking it is a regular file, and opens it
 * through the app.
 */
#include "shell/screens/linked_document.h"

#include <system_error>

#include "runtime/errors.h"

namespace tmm::shell {

void LinkedDocument::CreateLink(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) rt::Raise(rt::err::LinkFailure);
    source_ = file;
}

void LinkedDocument::DoVerb(std::function<void()> failed) {
    // Nothing linked yet raises the same error as a missing file.
    if (source_.empty()) rt::Raise(rt::err::LinkFailure);
    app_.OpenDocument(source_, std::move(failed));
}

}  // namespace tmm::shell
