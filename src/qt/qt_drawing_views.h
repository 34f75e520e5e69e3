#pragma once
// Widgets of the drawing controls (picture boxes, scroll bars) and the common dialogs on Qt.
#include <QWidget>
#include <memory>
#include <optional>

#include "ui/backend.h"

namespace tmm::qt {

// Registers the views of ui::PictureBox and ui::VScrollBar with the backend (done once by
// QtBackend's constructor).
void RegisterDrawingViews();

// The Save dialog as a QFileDialog: the filter entries, the one chosen, the default extension,
// the folder and file proposed, the title; asks before overwriting when the flags say so.
std::optional<ui::FileDialogAnswer> RunSaveDialog(const ui::FileDialogRequest& r, QWidget* parent);
// The Print dialog (ChoosePrinter): the device of the printer chosen, or nullptr on cancel.
std::shared_ptr<ui::PrintDevice> RunPrintDialog(const ui::PrintDialogRequest& r, QWidget* parent);

}  // namespace tmm::qt
