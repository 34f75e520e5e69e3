#pragma once
// File > Send To > Mail Recipient: the last saved report, attached to a new message in the user's
// mail program, with the file's name and the user's suffix as its subject.
#include <string>

#include "shared/state.h"
#include "shared/message_port.h"
#include "ui/mail.h"

namespace tmm::shell {

// The file name shown to the mail program: the part of the path after its last separator
// (a backslash, or the slash of this system's paths); a path without one gives an empty name.
std::string AttachmentName(const std::string& path);

// The subject: the attachment's name, one blank and the user's subject suffix.
std::string MailSubject(const State& state);

// Runs the command: shows "Please Save File First" before any report was saved, or the failure of
// the mail program; a run without failure shows nothing. Returns whether the mail program was
// started; when it answers later that it could not show the message, the failure is shown then
// (so `messages` must outlive the mail program's run).
bool SendToMailRecipient(const State& state, ui::MailService& mail, MessagePort& messages);

}  // namespace tmm::shell
