#pragma once
// A file list: the names of the files of one folder, as a list box the user picks from.
#include <filesystem>
#include <string>

#include "ui/controls.h"

namespace tmm::ui {

class FileListBox : public ListBox {
public:
    FileListBox(Container where, std::string name) : ListBox(where, std::move(name)) {}

    const std::filesystem::path& Path() const { return path_; }
    // Binds the list to a folder and reads it afresh: every regular file, sorted by name without
    // regard to letter case. A folder that does not exist raises run-time error 76 and leaves the
    // list as it was.
    void SetPath(const std::filesystem::path& folder);
    // Reads the folder again.
    void Refresh();
    // The selected file's name (without folder), "" without a selection.
    std::string FileName() const { return Text(); }

private:
    std::filesystem::path path_;
};

}  // namespace tmm::ui
