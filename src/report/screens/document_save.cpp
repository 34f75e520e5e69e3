#include "report/screens/document_save.h"

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "shared/state.h"
#include "ui/constants.h"

namespace tmm::report {

namespace {

// The patterns of a filter in lower case, so that the extension a type gives a name is the same
// on every screen: "BitMap File(*.bmp)|*.BMP" -> "BitMap File(*.bmp)|*.bmp".
std::string LowerCasePatterns(const std::string& filter) {
    std::string out;
    bool pattern = false;
    for (const char c : filter) {
        if (c == '|') pattern = !pattern;
        out += pattern && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace

std::string FailureReason(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

bool SaveDocument(ui::App& app, ui::CommonDialog& dialog, const DocumentSave& save) {
    State& s = app.state();
    const std::string filter = LowerCasePatterns(save.filter);
    try {
        dialog.SetCancelError(true);
        dialog.SetFlags(ui::cdlOFNOverwritePrompt | ui::cdlOFNHideReadOnly);
        dialog.SetFilter(filter);
        if (save.filterIndex > 0) dialog.SetFilterIndex(save.filterIndex);
        dialog.SetDefaultExt(ui::FilterExtension(filter, 1));
        dialog.SetInitDir(s.install.root() / "save");
        dialog.SetFileName(save.fileName);
        dialog.SetDialogTitle(save.dialogTitle);
        dialog.ShowSave();
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::DialogCancelled) return false;
        throw;
    }
    const std::filesystem::path target = dialog.FileName();
    if (save.busy) save.busy->SetMousePointer(ui::PointerHourglass);
    try {
        save.write(target, dialog.FilterIndex());
    } catch (const std::exception& e) {
        if (save.busy) save.busy->SetMousePointer(ui::PointerDefault);
        // A document of several files of which some were put in place is not saved "in full".
        const char* inPart = dynamic_cast<const rt::SavedInPart*>(&e) ? " in full" : "";
        app.MsgBox(save.notSaved + inPart + " to " + target.string() + ": " + FailureReason(e) + ".",
                   ui::OkOnly | ui::Exclamation, save.messageTitle);
        return false;
    }
    if (save.busy) save.busy->SetMousePointer(ui::PointerDefault);
    s.lastSavedFileName = target.string();
    return true;
}

}  // namespace tmm::report
