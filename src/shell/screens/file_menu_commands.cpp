/*
 * Runs the File menu's mail and Create BBG commands by handing the app's state and message port to
 * the helpers that do the work.
 */
#include "shell/screens/file_menu_commands.h"

#include "runtime/errors.h"
#include "shared/state.h"
#include "shell/bbg_export.h"
#include "shell/screens/mail_command.h"

namespace tmm::shell {

void MailCommand(ui::App& app, ui::MailService& mail) {
    SendToMailRecipient(app.state(), mail, app.messages());
}

void MakeBbgCommand(ui::App& app, const SaveFileDialog& askFile) {
    std::filesystem::path chosen;
    try {
        chosen = askFile(kBbgDialogTitle, kBbgDefaultExtension);
    } catch (const rt::RuntimeError& e) {
        // Only a cancel ends quietly; any other dialog error is rethrown to the caller.
        if (e.number() == rt::err::DialogCancelled) return;
        throw;
    }
    // A dialog that returns an empty path is treated as cancelled.
    if (chosen.empty()) return;
    CreateBbgFile(app.state(), chosen, app.messages());
}

}  // namespace tmm::shell
