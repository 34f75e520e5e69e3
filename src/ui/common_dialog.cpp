#include "ui/common_dialog.h"

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace tmm::ui {

CommonDialog::CommonDialog(Form& f, std::string name)
    : Control(f, ControlKind::Custom, std::move(name)) {
    SetVisible(false);
    SetTabStop(false);
}

void CommonDialog::ShowSave() {
    FileDialogRequest r;
    r.title = title_;
    r.filter = filter_;
    r.filterIndex = filterIndex_;
    r.defaultExt = defaultExt_;
    r.initDir = initDir_;
    r.fileName = fileName_;
    r.flags = flags_;
    r.owner = app().ActiveForm();
    auto answer = app().backend().ShowSaveDialog(r);
    if (!answer) {
        if (cancelError_) rt::Raise(rt::err::DialogCancelled);
        fileName_.clear();
        return;
    }
    fileName_ = answer->file.string();
    filterIndex_ = answer->filterIndex;
}

void CommonDialog::ShowPrinter() {
    PrintDialogRequest r;
    r.flags = flags_;
    r.owner = app().ActiveForm();
    printDevice_ = app().backend().ShowPrintDialog(r);
    if (!printDevice_ && cancelError_) rt::Raise(rt::err::DialogCancelled);
}

void CommonDialog::ShowColor() {
    const std::optional<ui::Color> chosen = app().backend().ShowColorDialog(app().ActiveForm());
    if (!chosen) {
        if (cancelError_) rt::Raise(rt::err::DialogCancelled);
        return;
    }
    color_ = *chosen;
}

}  // namespace tmm::ui
