#pragma once
// The one way a screen saves a document: its Save button describes what it saves (dialog title,
// file types, proposed name, how to write each type) and SaveDocument does the rest the same for
// every screen:
//
//   report::SaveDocument(app(), CommonDialog1, {
//       .dialogTitle = "Save Torque Graph As",
//       .filter = "Rich Text File (*.rtf)|*.rtf|BitMap File(*.bmp)|*.bmp|",
//       .fileName = "K10013BP0N-Torque",
//       .notSaved = "The torque graph was not saved",
//       .messageTitle = "Save Torque Graph",
//       .write = [&](const std::filesystem::path& target, int type) { ... },
//   });
//
// The dialog starts in the installation folder's "save" folder, asks before a file is replaced, and
// gives a name typed without extension the (lower-case) extension of the type chosen. The writer
// writes the whole file through the report files (WriteRtfReportFile, WriteReportFiles) or the
// bitmap writer, which write under a scratch name of this process that fits the file system's
// limit on names and put the file in place once complete. A failure is said in a message box
// with the reason and the path ("<notSaved> to <path>: <reason>.", or "<notSaved> in full to" when
// some of the document's files were saved before the failure, as the reason then says);
// lastSavedFileName is the path of the last save that succeeded.
#include <filesystem>
#include <functional>
#include <string>

#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"

namespace tmm::report {

struct DocumentSave {
    // The Save dialog's title; empty leaves the dialog's own.
    std::string dialogTitle{};
    // The file types, in pairs of description and pattern ("Rich Text Files (*.rtf)|*.rtf").
    std::string filter{};
    // The type the dialog opens on (1 for the first); 0 keeps the one chosen at the screen's
    // previous save.
    int filterIndex = 1;
    // The name proposed.
    std::string fileName{};
    // The start of the failure message, to which " to <path>: <reason>." is added.
    std::string notSaved{};
    // The failure message's title.
    std::string messageTitle{};
    // A window whose pointer is the hourglass while the file is written (none when null).
    ui::Form* busy = nullptr;
    // Writes the whole file of the chosen type (1 for the first) to `target`; raises on failure.
    std::function<void(const std::filesystem::path& target, int type)> write{};
};

// Asks for the file and saves it. Returns whether it was saved: false when the user cancelled
// (nothing said) or the save failed (said in a message box).
bool SaveDocument(ui::App& app, ui::CommonDialog& dialog, const DocumentSave& save);

// The reason of a failure as the messages give it: "Path not found (error 76)".
std::string FailureReason(const std::exception& e);

}  // namespace tmm::report
