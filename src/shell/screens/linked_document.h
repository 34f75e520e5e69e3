#pragma once
// Stands in for a container linked to a document (the training show, the series data sheet):
// linking checks the file, the default action opens it with the desktop's program.
#include <filesystem>
#include <functional>

#include "ui/app.h"

namespace tmm::shell {

class LinkedDocument {
public:
    explicit LinkedDocument(ui::App& app) : app_(app) {}

    // Links to a file. A file that is not there cannot be linked: run-time error 31024.
    void CreateLink(const std::filesystem::path& file);
    // The default action: opens the linked file with the desktop's program and returns at once.
    // Nothing linked or a file gone since is error 31024; no opener to start is error 429; when
    // the opener answers later that no program took the file, `failed` runs then.
    void DoVerb(std::function<void()> failed = {});
    const std::filesystem::path& SourceDoc() const { return source_; }
    bool IsLinked() const { return !source_.empty(); }

private:
    ui::App& app_;
    std::filesystem::path source_;
};

}  // namespace tmm::shell
