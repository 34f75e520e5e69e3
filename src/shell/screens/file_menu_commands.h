#pragma once
// The main menu's File commands that hand the user's work to other programs, ready for its menu
// items `mail` (Send To > Mail Recipient) and `makebbg` (Create BBG file).
#include <filesystem>
#include <functional>
#include <string>

#include "ui/app.h"
#include "ui/mail.h"

namespace tmm::shell {

// The save dialog of Create BBG file: its title and default extension. A cancelled dialog means
// the command does nothing at all.
inline constexpr const char* kBbgDialogTitle = "Save Skellmarch .bbg File";
inline constexpr const char* kBbgDefaultExtension = "bbg";

// Send To > Mail Recipient: composes the message, or shows why it could not.
void MailCommand(ui::App& app, ui::MailService& mail);

// A save dialog: shows it with a title and a default extension and returns the chosen file.
// Cancelling raises run-time error 32755, as the common dialog does (an empty path counts too).
using SaveFileDialog =
    std::function<std::filesystem::path(const std::string& title, const std::string& defaultExtension)>;

// Create BBG file: asks for the file, then writes the export or says that it could not be
// written. A cancelled dialog writes nothing.
void MakeBbgCommand(ui::App& app, const SaveFileDialog& askFile);

}  // namespace tmm::shell
