// Opening a document with the desktop's program: the opener gets the file name as one argument,
// whatever characters it holds, and a missing or failing opener is error 429.
#include "ui/document_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/errors.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

class DocumentOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tmm_opener_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "bin");
        const char* p = std::getenv("PATH");
        savedPath = p ? p : "";
        setenv("PATH", (dir / "bin").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // An opener that records its arguments and exits with `status`, after `delay` seconds.
    void FakeOpener(int status, const char* delay = "0") {
        auto script = dir / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << (dir / "args").string()
                              << "'\n" << (std::filesystem::exists("/bin/sleep") ? "/bin/sleep " : "/usr/bin/sleep ")
                              << delay << "\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::string Args() {
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static int ErrorOf(const std::filesystem::path& file) {
        try {
            OpenWithDesktop(file);
            return 0;
        } catch (const rt::RuntimeError& e) {
            return e.number();
        }
    }
    std::filesystem::path dir;
    std::string savedPath;
};

TEST_F(DocumentOpenerTest, TheFileNameIsOneArgumentNeverAShellCommand) {
    FakeOpener(0);
    auto file = dir / "Series data; rm -rf $HOME `x`.xls";
    std::ofstream(file) << "x";
    EXPECT_EQ(ErrorOf(file), 0);
    EXPECT_EQ(Args(), "1|" + file.string() + "|");
}

TEST_F(DocumentOpenerTest, NoOpenerOrNoProgramIsError429) {
    auto file = dir / "training.pps";
    std::ofstream(file) << "x";
    EXPECT_EQ(ErrorOf(file), rt::err::CannotCreateComponent);  // no xdg-open on the path
    FakeOpener(3);                                             // the opener found no program
    EXPECT_EQ(ErrorOf(file), rt::err::CannotCreateComponent);
}

// A desktop that takes seconds to start a program (more than the two seconds an earlier version
// waited before taking silence for success): its late failure is still reported, and the
// windows were painted all along, starting before the opener ran.
TEST_F(DocumentOpenerTest, ASlowOpenersFailureIsWaitedForWhileWindowsPaint) {
    FakeOpener(3, "2.3");
    auto file = dir / "training.pps";
    std::ofstream(file) << "x";
    int paints = 0;
    bool paintedBeforeTheOpener = false;
    try {
        OpenWithDesktop(file, [&] {
            if (paints++ == 0) paintedBeforeTheOpener = !std::filesystem::exists(dir / "args");
        });
        ADD_FAILURE() << "the opener's failure must be reported";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::CannotCreateComponent);
    }
    EXPECT_TRUE(paintedBeforeTheOpener);
    EXPECT_GT(paints, 20);  // about every 20 ms
}

}  // namespace
}  // namespace tmm::testing
