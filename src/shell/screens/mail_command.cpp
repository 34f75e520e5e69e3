#include "shell/screens/mail_command.h"

#include "runtime/errors.h"

namespace tmm::shell {

namespace {
constexpr int kOkOnly = 0;
constexpr int kCritical = 16;
}  // namespace

std::string AttachmentName(const std::string& path) {
    const auto pos = path.find_last_of("\\/");
    return pos == std::string::npos ? std::string() : path.substr(pos + 1);
}

std::string MailSubject(const State& state) {
    return AttachmentName(state.lastSavedFileName) + " " + state.user.userEmailSubjectSuffix;
}

std::optional<MessageRequest> SendToMailRecipient(const State& state, ui::MailService& mail) {
    if (state.lastSavedFileName.empty())
        return MessageRequest{"Please Save File First", kOkOnly | kCritical, "No File Available to Send"};
    try {
        mail.Compose(MailSubject(state), state.lastSavedFileName);
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::CannotCreateComponent)
            return MessageRequest{"Error linking to MS Outlook", kOkOnly,
                                  "Unable to transfer file to MS Outlook"};
        return MessageRequest{std::to_string(e.number()), kOkOnly, e.description()};
    }
    return std::nullopt;
}

}  // namespace tmm::shell
