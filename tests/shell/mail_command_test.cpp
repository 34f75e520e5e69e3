// Send To > Mail Recipient: the subject and attachment handed to the mail program, and what the
// user is told when there is nothing to send or no mail program.
#include "shell/screens/mail_command.h"

#include <gtest/gtest.h>

#include "support/recording_messages.h"
#include "ui/mail_fake.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

// Each test runs SendToMailRecipient against a fake mail service and a recording message port. The
// state's install folder is the system temp directory, so no test needs shipped content.
class MailCommand : public ::testing::Test {
protected:
    State state{rt::InstallFolder(std::filesystem::temp_directory_path())};
    ui::FakeMailService mail;
    RecordingMessagePort messages;
    // The message the last run showed, or nullptr.
    const RecordedMsgBox* Run() {
        const std::size_t before = messages.boxes.size();
        // The return value must agree with the message port. The command counts as sent exactly
        // when it added no message box, so a run that both shows a box and returns true fails
        // here.
        const bool sent = SendToMailRecipient(state, mail, messages);
        EXPECT_EQ(sent, messages.boxes.size() == before);
        // Only the box added by this run is returned; boxes from earlier runs in the same test
        // stay in the port but are skipped by the size comparison.
        return messages.boxes.size() == before ? nullptr : &messages.boxes.back();
    }
};

TEST_F(MailCommand, NothingSavedYet) {
    auto msg = Run();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->prompt, "Please Save File First");
    EXPECT_EQ(msg->title, "No File Available to Send");
    EXPECT_EQ(msg->buttons, 16);
    EXPECT_TRUE(mail.messages.empty());
}

TEST_F(MailCommand, SubjectIsFileNameBlankAndSuffix) {
    struct Case {
        std::string path, suffix, subject;
    };
    // The subject is the part of the path after its last '/' or '\\', then one blank, then the
    // suffix unchanged. An empty suffix still leaves the blank, a blank suffix gives two blanks,
    // and a bare name with no separator gives an empty name part: "AB123.rtf" with "Quote" becomes
    // " Quote".
    for (const Case& c :
         {Case{"/home/u/TarnovaMM/save/AB123.rtf", "Quote", "AB123.rtf Quote"},
          Case{"C:\\TarnovaMM\\save\\AB123.rtf", "Quote", "AB123.rtf Quote"},
          Case{"/tmp/x/AB123.rtf", "", "AB123.rtf "}, Case{"/tmp/x/AB123.rtf", " ", "AB123.rtf  "},
          Case{"AB123.rtf", "Quote", " Quote"}}) {
        mail.messages.clear();
        state.lastSavedFileName = c.path;
        state.user.userEmailSubjectSuffix = c.suffix;
        EXPECT_FALSE(Run()) << c.path;
        ASSERT_EQ(mail.messages.size(), 1u);
        EXPECT_EQ(mail.messages[0].subject, c.subject);
        // The attachment is the saved path exactly as stored, in either separator style.
        EXPECT_EQ(mail.messages[0].attachment, c.path);
    }
}

TEST_F(MailCommand, FailuresOfTheMailProgram) {
    state.lastSavedFileName = "/tmp/x/AB123.rtf";
    mail.failWith = rt::err::CannotCreateComponent;
    auto msg = Run();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->prompt, "Error linking to MS Outlook");
    EXPECT_EQ(msg->title, "Unable to transfer file to MS Outlook");
    EXPECT_EQ(msg->buttons, 0);

    // A different mail error gives a different prompt and title, with the same buttons value.
    mail.failWith = rt::err::FileNotFound;  // the saved report was deleted meanwhile
    msg = Run();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->prompt, "53");
    EXPECT_EQ(msg->title, "File not found");
    EXPECT_EQ(msg->buttons, 0);
}

}  // namespace
}  // namespace tmm::testing
