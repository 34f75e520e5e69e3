#pragma once
// Reading and writing whole files byte for byte, as the tests compare them, and scratch folders
// of a test's own (tests run in parallel).
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tmm::testing {

// The file's bytes, or "" when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the file's content with `bytes`, making its folder first when needed.
inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The files below `folder` whose extension is `extension` in any letter case (".rtf"), in name
// order; none when the folder is not there.
inline std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder,
                                                     const std::string& extension) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        std::string ext = e.path().extension().string();
        for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (e.is_regular_file() && ext == extension) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A fresh, empty folder under the temporary folder, named by `prefix`, the process and a count;
// removed with its content when it goes, even when a test took the owner's rights away.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        path_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // A file below the folder, written (its folder made first) or read byte for byte.
    void Write(const std::string& relative, const std::string& bytes) const {
        WriteBytes(path_ / relative, bytes);
    }
    std::string Read(const std::string& relative) const { return ReadBytes(path_ / relative); }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

}  // namespace tmm::testing
