// The desktop mail service starts the mail launcher directly, its arguments kept apart, and
// reports a missing or failing launcher as "no mail program" (error 429).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>

#include "runtime/errors.h"
#include "support/files.h"
#include "support/run_time_errors.h"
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
    int ErrorOf(MailService& mail, const std::filesystem::path& file) {
        return tmm::testing::ErrorOf([&] { mail.Compose("AB123.rtf Quote", file); });
    }
    tmm::testing::ScratchFolder scratch_{"tmm_mail_"};
    std::filesystem::path dir_, attachment_;
};

TEST_F(DesktopMail, ArgumentsReachTheLauncherLiterally) {
    DesktopMailService mail(Launcher(0));
    const std::string subject = "AB123.rtf Quote; rm -rf \"$HOME\" `id`";
    mail.Compose(subject, attachment_);
    EXPECT_EQ(RecordedArgs(), "--subject\n" + subject + "\n--attach\n" + attachment_.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopMail, NoMailProgram) {
    DesktopMailService missing((dir_ / "no-such-launcher").string());
    EXPECT_EQ(ErrorOf(missing, attachment_), rt::err::CannotCreateComponent);
    DesktopMailService missingOnPath("tmm-no-such-mail-launcher");
    EXPECT_EQ(ErrorOf(missingOnPath, attachment_), rt::err::CannotCreateComponent);
    DesktopMailService failing(Launcher(3));  // xdg-email: no mail program configured
    EXPECT_EQ(ErrorOf(failing, attachment_), rt::err::CannotCreateComponent);
}

TEST_F(DesktopMail, MissingAttachmentStartsNothing) {
    DesktopMailService mail(Launcher(0));
    EXPECT_EQ(ErrorOf(mail, dir_ / "gone.rtf"), rt::err::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "args"));
}

TEST(DesktopMailArguments, XdgEmailForm) {
    EXPECT_EQ(DesktopMailService::Arguments("xdg-email", "S", "/a/b c.rtf"),
              (std::vector<std::string>{"xdg-email", "--subject", "S", "--attach", "/a/b c.rtf"}));
}

}  // namespace
}  // namespace tmm::testing
