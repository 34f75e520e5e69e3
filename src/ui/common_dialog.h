#pragma once
// The common dialog control: the Save and Print dialogs as the program sets them up through
// properties. The backend shows them (Qt: QFileDialog, QPrintDialog; headless: scripted
// answers). With CancelError set, a cancelled dialog raises run-time error 32755.
#include <filesystem>
#include <memory>
#include <string>

#include "ui/controls.h"
#include "ui/printer.h"

namespace tmm::ui {

// Save dialog flags.
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNHideReadOnly = 0x4;
// Print dialog flags.
inline constexpr int cdlPDNoSelection = 0x4;
inline constexpr int cdlPDNoPageNums = 0x8;
inline constexpr int cdlPDHidePrintToFile = 0x100000;

// The extension of entry `index` (1 for the first) of a filter: ".bmp" for entry 2 of
// "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp"; "" when there is no such entry or its
// pattern names no single extension ("*.*", "*.rtf;*.doc").
std::string FilterExtension(const std::string& filter, int index);
// The folder a save dialog starts in: `wanted` (made when missing) when a file can be written
// there, otherwise `documents`.
std::filesystem::path SaveStartFolder(const std::filesystem::path& wanted, const std::filesystem::path& documents);

class CommonDialog : public Control {
public:
    CommonDialog(Form& f, std::string name);

    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool v) { cancelError_ = v; }
    int Flags() const { return flags_; }
    void SetFlags(int v) { flags_ = v; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string v) { filter_ = std::move(v); }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int v) { filterIndex_ = v; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(std::string v) { defaultExt_ = std::move(v); }
    const std::filesystem::path& InitDir() const { return initDir_; }
    void SetInitDir(std::filesystem::path v) { initDir_ = std::move(v); }
    // The file name proposed, and after the dialog the full path chosen.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string v) { fileName_ = std::move(v); }
    const std::string& DialogTitle() const { return title_; }
    void SetDialogTitle(std::string v) { title_ = std::move(v); }

    // Shows the Save dialog, in InitDir, or the installation folder's "save" folder when none is
    // set (either made when missing; the user's documents folder when it cannot be written). A
    // name typed without extension gets the one of the filter chosen, DefaultExt for a filter of
    // no single extension. On OK, FileName is the chosen path and FilterIndex the filter chosen.
    // On cancel: run-time error 32755 with CancelError, else FileName becomes "".
    void ShowSave();
    // Shows the Print dialog, which also offers printing to a PDF file (proposed in the folder a
    // save dialog starts in), the only choice when the system has no printer. On OK,
    // PrintDevice() is the chosen printer's device. On cancel:
    // run-time error 32755 with CancelError, else PrintDevice() is nullptr.
    void ShowPrinter();
    // The print commands' Print dialog: cancel raises, no selection, no page numbers (printing to
    // a PDF file is offered all the same, see ShowPrinter). Returns false when the user cancelled;
    // PrintDevice() is the choice otherwise.
    bool AskPrinter();
    std::shared_ptr<ui::PrintDevice> PrintDevice() const { return printDevice_; }
    // Shows the Color dialog. On OK, Color() is the colour chosen (&HBBGGRR). On cancel: run-time
    // error 32755 with CancelError, else Color() stays as it was.
    void ShowColor();
    ui::Color Color() const { return color_; }

private:
    std::filesystem::path DefaultSaveFolder() const;

    bool cancelError_ = false;
    int flags_ = 0;
    std::string filter_;
    int filterIndex_ = 1;
    std::string defaultExt_;
    std::filesystem::path initDir_;
    std::string fileName_;
    std::string title_;
    std::shared_ptr<ui::PrintDevice> printDevice_;
    ui::Color color_ = 0;
};

}  // namespace tmm::ui
