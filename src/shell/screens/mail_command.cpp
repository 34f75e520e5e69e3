/*
 * Builds the subject from the last saved file's name and hands that file to the mail service,
 * turning each failure into a message box and a false result.
 */
#include "shell/screens/mail_command.h"

#include "runtime/errors.h"

namespace tmm::shell {

std::string AttachmentName(const std::string& path) {
    const auto pos = path.find_last_of("\\/");
    // For example, "C:\reports\a.rtf" gives "a.rtf", and "a.rtf" alone gives an empty name.
    return pos == std::string::npos ? std::string() : path.substr(pos + 1);
}

std::string MailSubject(const State& state) {
    return AttachmentName(state.lastSavedFileName) + " " + state.user.userEmailSubjectSuffix;
}

bool SendToMailRecipient(const State& state, ui::MailService& mail, MessagePort& messages) {
    if (state.lastSavedFileName.empty()) {
        messages.MsgBox("Please Save File First", msgbox::OkOnly | msgbox::Critical, "No File Available to Send");
        return false;
    }
    // No mail program, found at once or only when the mail launcher ends: the same message.
    auto noMailProgram = [&messages] {
        messages.MsgBox("Error linking to MS Outlook", msgbox::OkOnly, "Unable to transfer file to MS Outlook");
    };
    try {
        mail.Compose(MailSubject(state), state.lastSavedFileName, noMailProgram);
    } catch (const rt::RuntimeError& e) {
        // A component that cannot be created means no mail program, shown like a late failure. Any
        // other error shows its number as the text and its description as the title.
        if (e.number() == rt::err::CannotCreateComponent)
            noMailProgram();
        else
            messages.MsgBox(std::to_string(e.number()), msgbox::OkOnly, e.description());
        return false;
    }
    return true;
}

}  // namespace tmm::shell
