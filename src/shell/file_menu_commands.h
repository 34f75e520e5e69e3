#pragma once
// The main menu's File commands that hand the user's work to other programs, ready for its menu
// items `mail` (Send To > Mail Recipient) and `makebbg` (Create BBG file).
#include <filesystem>

#include "ui/app.h"
#include "ui/mail.h"

namespace tmm::shell {

// The save dialog of Create BBG file: its title and default extension. A cancelled dialog means
// the command does nothing at all.
inline constexpr const char* kBbgDialogTitle = "Save Skellmarch .bbg File";
inline constexpr const char* kBbgDefaultExtension = "bbg";

// Send To > Mail Recipient: composes the message, or shows why it could not.
void MailCommand(ui::App& app, ui::MailService& mail);

// Create BBG file, once the save dialog returned `chosen`: writes the export, or says that it
// could not be written.
void MakeBbgCommand(ui::App& app, const std::filesystem::path& chosen);

}  // namespace tmm::shell
