#include "qt/qt_canvas_printer.h"

#include <unistd.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <system_error>

#include "qt/qt_canvas_painter.h"
#include "runtime/errors.h"

namespace tmm::qt {

namespace {

[[noreturn]] void PrinterError() {
    throw rt::RuntimeError(ui::kPrinterError, "Printer error");
}

void SetUp(QPrinter& printer, const ui::PageSetup& setup) {
    const double marginPoints = setup.margin / 20;
    const QPageLayout layout(QPageSize(QPageSize::Letter),
                             setup.orientation == ui::PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait,
                             QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints),
                             QPageLayout::Point);
    printer.setFullPage(false);
    if (!printer.setPageLayout(layout)) {
        // A printer that cannot take these margins prints within its own; the pages keep their scale.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(layout.orientation());
    }
}

void PaintPages(QPrinter& printer, const ui::PrintDocument& document) {
    SetUp(printer, document.setup);
    QPainter painter;
    if (!painter.begin(&printer)) PrinterError();
    const double pixelsPerTwip = printer.resolution() / 1440.0;
    bool first = true;
    for (const ui::DisplayList& page : document.pages) {
        if (!first && !printer.newPage()) {
            painter.end();
            PrinterError();
        }
        first = false;
        PaintDisplayList(painter, page, pixelsPerTwip);
    }
    if (!painter.end()) PrinterError();
}

}  // namespace

QtPrintDevice::QtPrintDevice(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrintDevice::QtPrintDevice(std::filesystem::path pdfPath) : pdfPath_(std::move(pdfPath)) {}

void QtPrintDevice::Print(const ui::PrintDocument& document) {
    if (printer_) {
        PaintPages(*printer_, document);
        return;
    }
    namespace fs = std::filesystem;
    // The file holds the documents printed before this one, then this one.
    ui::PrintDocument all = inFile_;
    if (all.pages.empty()) all.setup = document.setup;
    all.pages.insert(all.pages.end(), document.pages.begin(), document.pages.end());
    std::error_code ec;
    fs::path tmp = pdfPath_;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(tmp.string()));
        try {
            PaintPages(printer, all);
        } catch (...) {
            fs::remove(tmp, ec);
            throw;
        }
    }
    if (!fs::exists(tmp, ec) || fs::file_size(tmp, ec) == 0) {
        fs::remove(tmp, ec);
        PrinterError();
    }
    fs::rename(tmp, pdfPath_, ec);
    if (ec) {
        fs::remove(tmp, ec);
        PrinterError();
    }
    inFile_ = std::move(all);
}

std::shared_ptr<QtPrintDevice> ChoosePrinter(QWidget* parent, const std::filesystem::path& pdfFolder) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Without a printer the PDF file is the only way out: the dialog opens on it.
        const std::filesystem::path folder = pdfFolder.empty() ? std::filesystem::current_path() : pdfFolder;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString((folder / "Printout.pdf").string()));
    }
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted) rt::Raise(rt::err::DialogCancelled);
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        // A file is written whole or not at all: the device writes beside it and renames.
        if (printer->outputFileName().isEmpty()) PrinterError();
        return std::make_shared<QtPrintDevice>(std::filesystem::path(printer->outputFileName().toStdString()));
    }
    return std::make_shared<QtPrintDevice>(std::move(printer));
}

}  // namespace tmm::qt
