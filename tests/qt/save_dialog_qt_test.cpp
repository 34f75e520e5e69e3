// The Save and Print dialogs on Qt: the request's filter entries, folder, proposed name and
// default extension reach the QFileDialog, and the user's choice (file and filter) comes back;
// the print dialog offers a PDF file, and opens on it when there is no printer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qt/qt_canvas_printer.h"
#include "qt/qt_drawing_views.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/disk_limits.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/common_dialog.h"
#include "ui/printer.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

namespace fs = std::filesystem;

TEST(SaveDialogQt, ChoiceOfFileAndFilterComesBack) {
    const fs::path dir = fs::temp_directory_path() / ("tmm-save-dialog-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ui::FileDialogRequest r;
    r.title = "Save Data Sheet As";
    r.filter = "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp";
    r.filterIndex = 1;
    r.defaultExt = ".rtf";
    r.initDir = dir;
    r.fileName = "K08013TW4";
    r.flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNHideReadOnly;

    QStringList seenFilters;
    QString seenTitle, seenSuffix, seenFilter;
    auto answer = [&](bool ok, int filter) {
        QTimer::singleShot(100, [&, ok, filter] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            seenFilters = d->nameFilters();
            seenTitle = d->windowTitle();
            seenSuffix = d->defaultSuffix();
            seenFilter = d->selectedNameFilter();
            d->selectNameFilter(d->nameFilters().value(filter - 1));
            QDialog* dialog = d;  // accept is protected in QFileDialog, public in QDialog
            ok ? dialog->accept() : dialog->reject();
        });
    };
    answer(false, 1);
    EXPECT_FALSE(RunSaveDialog(r, nullptr).has_value());
    EXPECT_EQ(seenTitle, "Save Data Sheet As");
    EXPECT_EQ(seenFilters, (QStringList{"Rich Text File(*.rtf)", "Bitmap File(*.bmp)"}));
    EXPECT_EQ(seenSuffix, "rtf");
    EXPECT_EQ(seenFilter, "Rich Text File(*.rtf)");

    answer(true, 2);
    auto chosen = RunSaveDialog(r, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->filterIndex, 2);
    EXPECT_EQ(chosen->file.parent_path(), dir);
    EXPECT_EQ(chosen->file.stem(), "K08013TW4");
    // The name was typed without extension: it takes the one of the file type chosen.
    EXPECT_EQ(chosen->file.extension(), ".bmp");
    answer(true, 1);
    chosen = RunSaveDialog(r, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->file.extension(), ".rtf");
    fs::remove_all(dir);
}

// Without a printer the print dialog opens on printing to a PDF file in the folder given, and
// the device it returns writes that file whole.
TEST(PrintDialogQt, WithoutAPrinterThePdfFileIsTheRouteChosen) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    const fs::path dir = fs::temp_directory_path() / ("tmm-print-pdf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    QAbstractPrintDialog::PrintDialogOptions options;
    QTimer::singleShot(100, [&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            options = d->options();
            d->accept();
        }
    });
    ui::PrintDialogRequest r;
    r.pdfFolder = dir;
    std::shared_ptr<ui::PrintDevice> device = RunPrintDialog(r, nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintToFile));
    ui::Printer printer(device);
    printer.Line(1000, 1000, 5000, 5000);
    printer.EndDoc();
    const fs::path pdf = dir / "Printout.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    fs::remove_all(dir);
}

// A PDF file that the disk does not take whole is a failure that says why (error 75 with the
// system's reason and the file's name); it leaves no cut file, and a printout made before stays
// as it was.
TEST(PrintDialogQt, APdfFileThatCannotBeWrittenWholeSaysWhyAndLeavesNoCutFile) {
    ScratchFolder dir{"tmm-print-limit-"};
    const fs::path pdf = dir.path() / "Printout.pdf";
    ui::PrintDocument document;
    for (int page = 0; page < 40; ++page) {
        document.pages.emplace_back();
        for (int k = 0; k < 50; ++k) {
            ui::TextItem line;
            line.at = {720.0, 720.0 + 250.0 * k};
            line.text = "Remarks line " + std::to_string(page * 50 + k);
            document.pages.back().push_back(line);
        }
    }
    QtPrintDevice({pdf}).Print({document.setup, {document.pages.front()}});
    const std::string before = ReadBytes(pdf);
    ASSERT_EQ(before.rfind("%PDF", 0), 0u);
    int number = 0;
    std::string description;
    {
        FileSizeLimit limit(before.size() + 1024);
        try {
            QtPrintDevice device{fs::path(pdf)};
            device.Print(document);
        } catch (const rt::RuntimeError& e) {
            number = e.number();
            description = e.description();
        }
    }
    EXPECT_EQ(number, rt::err::PathFileAccess);
    EXPECT_NE(description.find("File too large"), std::string::npos) << description;
    EXPECT_NE(description.find(pdf.string()), std::string::npos) << description;
    EXPECT_EQ(ReadBytes(pdf), before);
    EXPECT_TRUE(FilesUnder(dir.path(), ".partial").empty());
}

// The error a print raises; number 0 when it raises none.
rt::RuntimeError PrintedPdf(const fs::path& pdf) {
    ui::PrintDocument document;
    document.pages.emplace_back();
    try {
        QtPrintDevice{fs::path(pdf)}.Print(document);
    } catch (const rt::RuntimeError& e) {
        return e;
    }
    return rt::RuntimeError(0, "");
}

// A printout's file is written through the file the print made: a link another put at its scratch
// name leaves the file it leads to as it was, and the print says what happened.
TEST(PrintDialogQt, APdfFileIsWrittenOnlyThroughTheFileItMade) {
    ScratchFolder dir{"tmm-print-replaced-"};
    const fs::path pdf = dir.path() / "Printout.pdf", privateFile = dir.path() / "mine" / "private.txt";
    WriteBytes(privateFile, "private");
    rt::SetStagingHookForTesting([&](rt::StagingMoment moment, const fs::path& scratch) {
        if (moment != rt::StagingMoment::Made) return;
        ::unlink(scratch.c_str());
        ASSERT_EQ(::symlink(privateFile.c_str(), scratch.c_str()), 0);
    });
    const rt::RuntimeError e = PrintedPdf(pdf);
    rt::SetStagingHookForTesting({});
    EXPECT_EQ(e.number(), rt::err::PathFileAccess);
    EXPECT_NE(e.description().find(pdf.string() + " was replaced by another program while it was saved"),
              std::string::npos)
        << e.description();
    EXPECT_EQ(ReadBytes(privateFile), "private");
    EXPECT_FALSE(fs::exists(pdf));
}

// A print to a file in a folder where a stopped program holds the lock of a save it was putting in
// place waits a bounded time, then says so and asks for the print again, not for a save.
TEST(PrintDialogQt, APdfPrintIntoAFolderAnotherProgramIsSavingInAsksToPrintAgain) {
    ScratchFolder dir{"tmm-print-locked-"};
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        const rt::FolderLock puttingInPlace(dir.path());
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
    ASSERT_TRUE(WIFSTOPPED(status));
    rt::SetFolderLockWaitForTesting(std::chrono::milliseconds(100));
    const rt::RuntimeError e = PrintedPdf(dir.path() / "Printout.pdf");
    rt::SetFolderLockWaitForTesting({});
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    EXPECT_EQ(e.number(), rt::err::PathFileAccess);
    EXPECT_NE(e.description().find("another program is saving in " + dir.path().string()), std::string::npos)
        << e.description();
    EXPECT_TRUE(e.description().ends_with("; print again when it has)")) << e.description();
    EXPECT_FALSE(fs::exists(dir.path() / "Printout.pdf"));
}

}  // namespace
}  // namespace tmm::testing
