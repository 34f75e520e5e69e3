// The desktop mail service starts the mail launcher directly, its arguments kept apart, reports a
// launcher that cannot be started as "no mail program" (error 429), never waits for the launcher,
// and tells a failure of the launcher whenever it comes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>

#include "runtime/errors.h"
#include "runtime/process.h"
#include "support/files.h"
#include "support/run_time_errors.h"
#include "support/stand_in_helper.h"
#include "ui/headless.h"
#include "ui/mail.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

class DesktopMail : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        attachment_ = dir_ / "AB123 $(touch pwned).rtf";
        std::ofstream(attachment_) << "{\\rtf1}";
    }
    // A stand-in launcher that records its arguments, one a line, and exits with `code`.
    std::string Launcher(int code) {
        auto path = dir_ / ("launcher" + std::to_string(code));
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (dir_ / "args").string()
                            << "\"\nexit " << code << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    }
    std::string RecordedArgs() {
        std::ifstream in(dir_ / "args");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void TearDown() override {
        WaitForHelpersToEnd(app_);
        app_.PollHelpers();
    }
    int ErrorOf(MailService& mail, const std::filesystem::path& file) {
        return tmm::testing::ErrorOf([&] { mail.Compose("AB123.rtf Quote", file, [&] { ++lateFailures_; }); });
    }
    // Lets the launchers end and the program look at them.
    void LauncherEnds() {
        WaitForHelpersToEnd(app_);
        app_.DoEvents();
    }
    HeadlessBackend backend_;
    App app_{backend_};
    int lateFailures_ = 0;
    tmm::testing::ScratchFolder scratch_{"tmm_mail_"};
    std::filesystem::path dir_, attachment_;
};

TEST_F(DesktopMail, ArgumentsReachTheLauncherLiterally) {
    DesktopMailService mail(app_, Launcher(0));
    const std::string subject = "AB123.rtf Quote; rm -rf \"$HOME\" `id`";
    mail.Compose(subject, attachment_, [&] { ++lateFailures_; });
    LauncherEnds();
    EXPECT_EQ(lateFailures_, 0);
    EXPECT_EQ(RecordedArgs(), "--subject\n" + subject + "\n--attach\n" + attachment_.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopMail, NoMailLauncherIsError429AtOnce) {
    DesktopMailService missing(app_, (dir_ / "no-such-launcher").string());
    EXPECT_EQ(ErrorOf(missing, attachment_), rt::err::CannotCreateComponent);
    DesktopMailService missingOnPath(app_, "tmm-no-such-mail-launcher");
    EXPECT_EQ(ErrorOf(missingOnPath, attachment_), rt::err::CannotCreateComponent);
    EXPECT_FALSE(app_.helpers().AnyRunning());
    EXPECT_EQ(lateFailures_, 0);
}

// xdg-email without a mail program ends with status 3 after some seconds: nothing waits for it,
// and its failure is told when it comes, however late. Here the launcher ends only when the test
// releases it.
TEST_F(DesktopMail, ALauncherThatFailsLateIsToldWhenItEnds) {
    StandInHelpers launchers;
    launchers.Install("xdg-email", 3, true);
    DesktopMailService mail(app_);
    EXPECT_EQ(ErrorOf(mail, attachment_), 0);
    ASSERT_TRUE(app_.helpers().AnyRunning());
    for (int i = 0; i < 5; ++i) app_.DoEvents();  // the program goes on meanwhile
    EXPECT_EQ(lateFailures_, 0);
    EXPECT_TRUE(app_.helpers().AnyRunning());
    launchers.Release();
    LauncherEnds();
    EXPECT_EQ(lateFailures_, 1);
    EXPECT_FALSE(app_.helpers().AnyRunning());
}

TEST_F(DesktopMail, ALauncherThatFailsAtOnceIsToldToo) {
    DesktopMailService failing(app_, Launcher(3));
    EXPECT_EQ(ErrorOf(failing, attachment_), 0);
    LauncherEnds();
    EXPECT_EQ(lateFailures_, 1);
}

// A launcher that has already ended when the program first looks at it (here a stand-in for the
// launch that reports it so): its failure is told all the same, from the event loop.
TEST_F(DesktopMail, ALauncherThatHasFailedAtTheFirstLookIsToldToo) {
    const auto previous = rt::SetLauncherForTesting(
        [](std::vector<std::string>, std::chrono::milliseconds, std::chrono::milliseconds) {
            return rt::LaunchResult{rt::LaunchResult::Outcome::Failed, -1};
        });
    DesktopMailService mail(app_, Launcher(3));
    const int error = ErrorOf(mail, attachment_);
    rt::SetLauncherForTesting(previous);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(lateFailures_, 0);  // never from inside the call that started it
    app_.DoEvents();
    EXPECT_EQ(lateFailures_, 1);
    EXPECT_FALSE(app_.helpers().AnyRunning());
}

TEST_F(DesktopMail, MissingAttachmentStartsNothing) {
    DesktopMailService mail(app_, Launcher(0));
    EXPECT_EQ(ErrorOf(mail, dir_ / "gone.rtf"), rt::err::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "args"));
}

TEST(DesktopMailArguments, XdgEmailForm) {
    EXPECT_EQ(DesktopMailService::Arguments("xdg-email", "S", "/a/b c.rtf"),
              (std::vector<std::string>{"xdg-email", "--subject", "S", "--attach", "/a/b c.rtf"}));
}

}  // namespace
}  // namespace tmm::testing
