// Opening a document with the desktop's program: the opener gets the file name as one argument,
// whatever characters it holds, and a missing or failing opener is error 429; a slow one is
// waited for while windows paint (on a stand-in opener's clock, not the machine's).
#include "ui/document_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    // An opener that records its arguments and exits with `status` at once.
    void FakeOpener(int status) {
        auto script = dir / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << (dir / "args").string()
                              << "'\nexit " << status << "\n";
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

// An opener that answers `outcome` once `answerAfter` has passed on its own clock, which only
// its pauses move on; it logs what the wait does, in order.
class SlowOpener : public OpenerProcess {
public:
    SlowOpener(Outcome outcome, std::chrono::milliseconds answerAfter)
        : outcome_(outcome), answerAfter_(answerAfter) {}
    Outcome Start(const std::vector<std::string>& args) override {
        log.push_back("start");
        this->args = args;
        return Poll();
    }
    Outcome Poll() override { return now >= answerAfter_ ? outcome_ : Outcome::StillRunning; }
    void Pause(std::chrono::milliseconds interval) override {
        log.push_back("pause " + std::to_string(interval.count()));
        now += interval;
    }
    std::chrono::milliseconds now{0};
    std::vector<std::string> log;
    std::vector<std::string> args;

private:
    Outcome outcome_;
    std::chrono::milliseconds answerAfter_;
};

// A desktop that takes seconds to start a program (more than the two seconds an earlier version
// waited before taking silence for success): its late answer is waited for and a failure is
// reported, and the windows paint before the opener starts and before every 20 ms pause.
TEST(DocumentOpenerWait, ASlowOpenersAnswerIsWaitedForWhileWindowsPaint) {
    using Outcome = OpenerProcess::Outcome;
    using namespace std::chrono_literals;
    struct Case {
        Outcome answer;
        std::chrono::milliseconds after;
        int error;
        int pauses;
    };
    for (const Case c : {Case{Outcome::Failed, 2300ms, rt::err::CannotCreateComponent, 115},
                         Case{Outcome::Succeeded, 2300ms, 0, 115},
                         Case{Outcome::Failed, 0ms, rt::err::CannotCreateComponent, 0},
                         Case{Outcome::Succeeded, 0ms, 0, 0}}) {
        SCOPED_TRACE(c.after.count());
        SlowOpener opener(c.answer, c.after);
        int error = 0;
        try {
            OpenWithDesktop(
                "/tmp/training file.pps", [&] { opener.log.push_back("paint"); }, opener);
        } catch (const rt::RuntimeError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(opener.args, (std::vector<std::string>{"xdg-open", "/tmp/training file.pps"}));
        std::vector<std::string> expected = {"paint", "start"};
        for (int i = 0; i < c.pauses; ++i) {
            expected.push_back("paint");
            expected.push_back("pause 20");
        }
        EXPECT_EQ(opener.log, expected);
        EXPECT_EQ(opener.now, c.pauses * 20ms);
    }
}

}  // namespace
}  // namespace tmm::testing
