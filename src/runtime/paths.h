#pragma once
// Names under the installation folder. The program names its files as "\Data Tables\8-A.csv"
// or "SETTINGS.INI"; the resolver maps backslashes, finds each part of the name whatever its
// letter case, and never leaves the installation folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace tmm::rt {

class InstallFolder {
public:
    InstallFolder() = default;
    explicit InstallFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The installation folder as text, without a trailing separator (the program's App.Path).
    std::string Path() const { return root_.string(); }

    // Resolves a name relative to the installation folder ("\" and "/" both separate parts; a
    // leading separator means the installation folder itself). Existing parts are found
    // regardless of letter case; parts that do not exist keep the case given. A name that
    // would leave the folder ("..", a drive or an absolute host path) raises error 52.
    std::filesystem::path Resolve(std::string_view name) const;

    // Resolves a name the program builds from the installation folder's own text
    // (App.Path & "\help\warranty.rtf"): the folder prefix is taken off, then Resolve.
    std::filesystem::path ResolveFull(std::string_view fullName) const;

private:
    std::filesystem::path root_;
};

// Finds `name` in `folder` ignoring letter case; returns the exact entry when one exists.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, const std::string& name);

}  // namespace tmm::rt
