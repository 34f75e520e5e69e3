#pragma once
// The common dialogs on Qt. (The views of the drawing controls, picture boxes and scroll bars,
// are made from the table in qt_control_views.cpp.)
#include <QWidget>
#include <memory>
#include <optional>

#include "ui/backend.h"

namespace tmm::qt {

// The Save dialog as a QFileDialog: the filter entries, the one chosen, the default extension,
// the folder and file proposed, the title; asks before overwriting when the flags say so.
std::optional<ui::FileDialogAnswer> RunSaveDialog(const ui::FileDialogRequest& r, QWidget* parent);
// The Print dialog (ChoosePrinter): the device of the printer chosen, or nullptr on cancel.
std::shared_ptr<ui::PrintDevice> RunPrintDialog(const ui::PrintDialogRequest& r, QWidget* parent);

}  // namespace tmm::qt
