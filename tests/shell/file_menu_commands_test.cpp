// The File menu's mail and .bbg commands as the main menu runs them: what the user is shown.
#include "shell/screens/file_menu_commands.h"

#include <gtest/gtest.h>

#include "ui/program.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "ui/headless.h"
#include "ui/mail_fake.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

// Adds a fake mail service to the program fixture, so the mail command's sends, and a failure set
// on it, are seen without a mail client.
class FileMenu : public ProgramTest {
protected:
    ui::FakeMailService mail;
};

TEST_F(FileMenu, MailShowsTheMessagesOfThePart) {
    // With no file saved yet, the command stops at a single critical message.
    MailCommand(program, mail);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "Please Save File First");
    EXPECT_EQ(backend.messages[0].buttons, ui::OkOnly | ui::Critical);

    program.state().lastSavedFileName = (install.path() / "save" / "AB123.rtf").string();
    program.state().user.userEmailSubjectSuffix = "Quote";
    // The subject joins the saved file's name, without its folder, to the user's suffix with one
    // blank between them.
    MailCommand(program, mail);
    EXPECT_EQ(backend.messages.size(), 1u);  // success shows nothing
    ASSERT_EQ(mail.messages.size(), 1u);
    EXPECT_EQ(mail.messages[0].subject, "AB123.rtf Quote");

    // A failure raised by the mail service becomes a second message to the user.
    mail.failWith = rt::err::CannotCreateComponent;
    MailCommand(program, mail);
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].prompt, "Error linking to MS Outlook");
    EXPECT_EQ(backend.messages[1].title, "Unable to transfer file to MS Outlook");
}

TEST_F(FileMenu, BbgWritesTheFileOrSaysItCouldNot) {
    std::filesystem::path answer = install.path() / "export";
    std::string title, extension;
    // Stands in for the save dialog. It records the title and extension it is given and returns a
    // name without an extension, which the command completes with .bbg.
    auto dialog = [&](const std::string& t, const std::string& e) {
        title = t;
        extension = e;
        return answer;
    };
    MakeBbgCommand(program, dialog);
    EXPECT_EQ(title, "Save Skellmarch .bbg File");
    EXPECT_EQ(extension, "bbg");
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(install.Read("export.bbg").substr(0, 14), "Version 0.9.61");

    // A folder that does not exist makes the write fail, and one message reports it.
    answer = install.path() / "no-folder" / "export";
    MakeBbgCommand(program, dialog);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "BBG file not saved");
}

TEST_F(FileMenu, ACancelledDialogWritesNothing) {
    // Both ways of cancelling, a raised DialogCancelled and an empty path, must end the command
    // quietly.
    MakeBbgCommand(program, [](const std::string&, const std::string&) -> std::filesystem::path {
        rt::Raise(rt::err::DialogCancelled);
    });
    MakeBbgCommand(program, [](const std::string&, const std::string&) { return std::filesystem::path(); });
    EXPECT_TRUE(backend.messages.empty());
    // Nothing beside the pictures the installation starts with.
    for (const auto& entry : std::filesystem::directory_iterator(install.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "icons" || name == "bkground") << name;
    }
}

}  // namespace
}  // namespace tmm::testing
