// The file list: the files of one folder, sorted by name whatever the letter case; a folder that
// is not there is error 76 and leaves the list as it was.
#include "ui/file_list_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "runtime/errors.h"
#include "support/files.h"
#include "ui/app.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

namespace fs = std::filesystem;

class ListForm : public Form {
public:
    explicit ListForm(App& a) : Form(a, "ListForm") {}
    FileListBox File1{*this, "File1"};
};

TEST(FileListBox, ListsTheFolderSortedAndKeepsItsListWhenTheFolderIsMissing) {
    tmm::testing::ScratchFolder scratch("tmm_file_list_");
    const fs::path root = scratch.path();
    fs::create_directories(root / "sub");
    for (const char* name : {"b.jpg", "A.JPG", "c.bmp", ".hidden"}) std::ofstream(root / name) << "x";

    HeadlessBackend backend;
    App app(backend);
    FileListBox& list = app.form<ListForm>().File1;
    list.SetPath(root);
    ASSERT_EQ(list.ListCount(), 3);  // no folders, no hidden files
    EXPECT_EQ(list.List(0), "A.JPG");
    EXPECT_EQ(list.List(1), "b.jpg");
    EXPECT_EQ(list.List(2), "c.bmp");
    list.UserSelect(1);
    EXPECT_EQ(list.FileName(), "b.jpg");

    try {
        list.SetPath(root / "missing");
        FAIL() << "a missing folder must raise error 76";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathNotFound);
    }
    EXPECT_EQ(list.Path(), root);
    EXPECT_EQ(list.ListCount(), 3);

    std::ofstream(root / "d.png") << "x";
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 4);
}

}  // namespace
}  // namespace tmm::testing
