/*
 * Implements the common dialog control's Save, Print and Color dialogs. Each one builds a request
 * from the control's properties, shows it through the application's backend inside an
 * App::OwnDialog scope, and copies the answer back into the properties. On cancel, CancelError
 * decides between raising DialogCancelled and leaving an empty result. Two free helpers choose the
 * folder a save starts in and take an extension from the filter string; ShowPrinter reuses the
 * folder choice for its PDF folder.
 */
#include "ui/common_dialog.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "runtime/errors.h"
#include "runtime/program_folders.h"
#include "shared/state.h"
#include "ui/app.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace tmm::ui {

std::string FilterExtension(const std::string& filter, int index) {
    // Description and pattern alternate: the pattern of entry n is part 2n (1-based).
    std::size_t start = 0;
    // Example with "A|*.txt|B|*.*": index 1 skips one bar and reads "*.txt", giving ".txt"; index
    // 2 skips three bars and reads "*.*", which is rejected. An index below 1 skips nothing and
    // reads the first description.
    for (int part = 1; part < 2 * index; ++part) {
        start = filter.find('|', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    // When no bar follows, npos − start still reaches past the end, and substr stops at the end of
    // the string.
    const std::string pattern = filter.substr(start, filter.find('|', start) - start);
    // The pattern must be at least "*.x".
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return "";
    const std::string ext = pattern.substr(1);
    // Wildcards, or several patterns joined by ';', name no single extension.
    if (ext.find_first_of("*?;") != std::string::npos) return "";
    return ext;
}

std::filesystem::path SaveStartFolder(const std::filesystem::path& wanted, const std::filesystem::path& documents) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload keeps a failure to create the folder from throwing; the write test
    // that follows decides.
    fs::create_directories(wanted, ec);
    // Whether a file can be made there is known only by making one (permissions, a read-only
    // mount, a full disk), under a name found free: a name another program has taken is no
    // read-only folder.
    if (rt::CanWriteIn(wanted)) return wanted;
    // The documents folder only when there is one (the desktop names one whether or not), else
    // the home folder.
    if (fs::is_directory(documents, ec)) return documents;
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, documents is returned even though it is not a folder.
    return home && *home ? fs::path(home) : documents;
}

CommonDialog::CommonDialog(Form& f, std::string name)
    : Control(f, ControlKind::Custom, std::move(name)) {
    // The control never appears on its form and never takes focus.
    SetVisible(false);
    SetTabStop(false);
}

void CommonDialog::ShowSave() {
    FileDialogRequest r;
    r.title = title_;
    r.filter = filter_;
    r.filterIndex = filterIndex_;
    r.defaultExt = defaultExt_;
    // InitDir, or DefaultSaveFolder when it is empty, can still be replaced by the documents or
    // home folder.
    r.initDir = SaveStartFolder(initDir_.empty() ? DefaultSaveFolder() : initDir_, app().backend().DocumentsFolder());
    r.fileName = fileName_;
    r.flags = flags_;
    r.owner = app().ActiveForm();
    std::optional<FileDialogAnswer> answer;
    {
        App::OwnDialog dialog(app());
        answer = app().backend().ShowSaveDialog(r);
    }
    if (!answer) {
        // The raise comes before FileName is cleared, so with CancelError set the old FileName
        // stays.
        if (cancelError_) rt::Raise(rt::err::DialogCancelled);
        fileName_.clear();
        return;
    }
    std::filesystem::path file = answer->file;
    // Only a name with no extension gets one: "report" with filter ".rtf" becomes "report.rtf".
    if (!file.filename().empty() && !file.has_extension()) {
        std::string ext = FilterExtension(filter_, answer->filterIndex);
        // DefaultExt is given a leading dot ("txt" becomes ".txt"); an empty DefaultExt appends
        // nothing.
        if (ext.empty()) ext = defaultExt_.empty() || defaultExt_[0] == '.' ? defaultExt_ : "." + defaultExt_;
        file += ext;
    }
    fileName_ = file.string();
    filterIndex_ = answer->filterIndex;
}

std::filesystem::path CommonDialog::DefaultSaveFolder() const {
    // Without program state, the documents folder is used; otherwise the "save" folder under the
    // installation root.
    if (!app().HasState()) return app().backend().DocumentsFolder();
    return app().state().install.root() / "save";
}

void CommonDialog::ShowPrinter() {
    PrintDialogRequest r;
    r.flags = flags_;
    r.owner = app().ActiveForm();
    r.pdfFolder = SaveStartFolder(DefaultSaveFolder(), app().backend().DocumentsFolder());
    {
        App::OwnDialog dialog(app());
        // Each call replaces the device, leaving it null after a cancel.
        printDevice_ = app().backend().ShowPrintDialog(r);
    }
    if (!printDevice_ && cancelError_) rt::Raise(rt::err::DialogCancelled);
}

bool CommonDialog::AskPrinter() {
    // These settings stay on the control after the call.
    SetCancelError(true);
    SetFlags(cdlPDNoSelection | cdlPDNoPageNums | cdlPDHidePrintToFile);
    try {
        ShowPrinter();
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::err::DialogCancelled) return false;
        // Any other run-time error is rethrown to the caller.
        throw;
    }
    return true;
}

void CommonDialog::ShowColor() {
    std::optional<ui::Color> chosen;
    {
        App::OwnDialog dialog(app());
        chosen = app().backend().ShowColorDialog(app().ActiveForm());
    }
    if (!chosen) {
        if (cancelError_) rt::Raise(rt::err::DialogCancelled);
        return;
    }
    // Color keeps its previous value unless the user chose one.
    color_ = *chosen;
}

}  // namespace tmm::ui
