#include "shell/screens/file_menu_commands.h"

#include "runtime/errors.h"
#include "shared/state.h"
#include "shell/bbg_export.h"
#include "shell/screens/mail_command.h"

namespace tmm::shell {

namespace {
void Show(ui::App& app, const std::optional<MessageRequest>& msg) {
    if (msg) app.MsgBox(msg->prompt, msg->buttons, msg->title);
}
}  // namespace

void MailCommand(ui::App& app, ui::MailService& mail) {
    Show(app, SendToMailRecipient(app.state(), mail));
}

void MakeBbgCommand(ui::App& app, const SaveFileDialog& askFile) {
    std::filesystem::path chosen;
    try {
        chosen = askFile(kBbgDialogTitle, kBbgDefaultExtension);
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::DialogCancelled) return;
        throw;
    }
    if (chosen.empty()) return;
    Show(app, CreateBbgFile(app.state(), chosen));
}

}  // namespace tmm::shell
