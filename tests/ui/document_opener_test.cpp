// Opening a document with the desktop's program: the opener gets the file name as one argument,
// whatever characters it holds; a missing opener is error 429 at once; the program never waits
// for the opener, and an opener that fails, however late, still gets its failure told.
#include "ui/document_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/errors.h"
#include "runtime/process.h"
#include "support/run_time_errors.h"
#include "support/stand_in_helper.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

class DocumentOpenerTest : public ::testing::Test {
protected:
    void TearDown() override {
        helpers.Release();
        WaitForHelpersToEnd(app);
        app.PollHelpers();
    }
    std::filesystem::path File(const std::string& name) {
        auto file = helpers.folder() / name;
        WriteBytes(file, "x");
        return file;
    }
    HeadlessBackend backend;
    App app{backend};
    StandInHelpers helpers;
    int failures = 0;
};

TEST_F(DocumentOpenerTest, TheFileNameIsOneArgumentNeverAShellCommand) {
    helpers.Install("xdg-open", 0, false);
    auto file = File("Series data; rm -rf $HOME `x`.xls");
    OpenWithDesktop(app, file, [&] { ++failures; });
    WaitForHelpersToEnd(app);
    app.PollHelpers();
    EXPECT_EQ(helpers.ArgsOf("xdg-open"), file.string() + "\n");
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(app.helpers().AnyRunning());
}

TEST_F(DocumentOpenerTest, NoOpenerToStartIsError429AtOnce) {
    auto file = File("training.pps");
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (helpers.folder() / "bin").c_str(), 1);  // no xdg-open there
    const int error = ErrorOf([&] { OpenWithDesktop(app, file, [&] { ++failures; }); });
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(error, rt::err::CannotCreateComponent);
    EXPECT_FALSE(app.helpers().AnyRunning());
}

// An opener that hands the file to a viewer and answers only when the viewer ends (here: when the
// test releases it): the call returns while it runs, the program's events go on, and its failure
// is told when it comes, once.
TEST_F(DocumentOpenerTest, ALateFailureIsToldWhenItComesAndNothingWaitsForIt) {
    for (int status : {3, 0}) {
        SCOPED_TRACE(status);
        StandInHelpers late;
        late.Install("xdg-open", status, true);
        failures = 0;
        OpenWithDesktop(app, File("training file.pps"), [&] { ++failures; });
        // The opener is still running (it waits for its release), and the program is not.
        ASSERT_TRUE(app.helpers().AnyRunning());
        for (int i = 0; i < 5; ++i) app.DoEvents();
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(app.helpers().AnyRunning());

        late.Release();
        WaitForHelpersToEnd(app);
        app.DoEvents();
        EXPECT_EQ(failures, status == 0 ? 0 : 1);
        EXPECT_FALSE(app.helpers().AnyRunning());
        app.DoEvents();
        EXPECT_EQ(failures, status == 0 ? 0 : 1);  // told once
    }
}

// An opener that fails before the program first looks at it is told from the event loop too,
// never from inside the call that started it.
TEST_F(DocumentOpenerTest, AnOpenerThatFailsAtOnceIsToldFromTheEventLoop) {
    helpers.Install("xdg-open", 4, false);
    OpenWithDesktop(app, File("sheet.xls"), [&] { ++failures; });
    EXPECT_EQ(failures, 0);
    WaitForHelpersToEnd(app);
    app.DoEvents();
    EXPECT_EQ(failures, 1);
}

// One that has already ended with a failure when the program first looks at it (a stand-in for the
// launch reports it so, as a fast failing opener would): told from the event loop all the same.
TEST_F(DocumentOpenerTest, AnOpenerThatHasFailedAtTheFirstLookIsToldToo) {
    const auto previous = rt::SetLauncherForTesting(
        [](std::vector<std::string>, std::chrono::milliseconds, std::chrono::milliseconds) {
            return rt::LaunchResult{rt::LaunchResult::Outcome::Failed, -1};
        });
    OpenWithDesktop(app, File("sheet.xls"), [&] { ++failures; });
    rt::SetLauncherForTesting(previous);
    EXPECT_EQ(failures, 0);
    app.DoEvents();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(app.helpers().AnyRunning());
}

}  // namespace
}  // namespace tmm::testing
