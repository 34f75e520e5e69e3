/*
 * Fills the list box with a folder's regular, non-hidden files, sorted without regard to case.
 * SetPath checks the folder before storing it, then reads it through Refresh.
 */
#include "ui/file_list_box.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace tmm::ui {

void FileListBox::SetPath(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error_code, a missing or unreadable folder gives false instead of throwing, so the
    // raise comes before path_ changes.
    if (!std::filesystem::is_directory(folder, ec)) rt::Raise(rt::err::PathNotFound);
    path_ = folder;
    Refresh();
}

void FileListBox::Refresh() {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') continue;  // hidden files
        names.push_back(std::move(name));
    }
    // Names equal in upper case fall back to byte order, so "README" sorts before "readme" and the
    // order stays strict.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = rt::UCase(a), ub = rt::UCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    Clear();
    for (const auto& n : names) AddItem(n);
}

}  // namespace tmm::ui
