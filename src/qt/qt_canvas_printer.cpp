#include "qt/qt_canvas_printer.h"


#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "qt/qt_canvas_painter.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"

namespace tmm::qt {

namespace {

[[noreturn]] void PrinterError() {
    throw rt::RuntimeError(ui::kPrinterError, "Printer error");
}

QPageLayout Layout(const ui::PageSetup& setup) {
    const double marginPoints = setup.margin / 20;
    return QPageLayout(QPageSize(QPageSize::Letter),
                       setup.orientation == ui::PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait,
                       QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

void SetUp(QPrinter& printer, const ui::PageSetup& setup) {
    const QPageLayout layout = Layout(setup);
    printer.setFullPage(false);
    if (!printer.setPageLayout(layout)) {
        // A printer that cannot take these margins prints within its own; the pages keep their scale.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(layout.orientation());
    }
}

void SetUp(QPdfWriter& writer, const ui::PageSetup& setup) {
    writer.setPageLayout(Layout(setup));
}

template <class Device>
void PaintPages(Device& device, const ui::PrintDocument& document) {
    SetUp(device, document.setup);
    QPainter painter;
    if (!painter.begin(&device)) PrinterError();
    const double pixelsPerTwip = device.resolution() / 1440.0;
    bool first = true;
    for (const ui::DisplayList& page : document.pages) {
        if (!first && !device.newPage()) {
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
    // The file holds the documents printed before this one, then this one.
    ui::PrintDocument all = inFile_;
    if (all.pages.empty()) all.setup = document.setup;
    all.pages.insert(all.pages.end(), document.pages.begin(), document.pages.end());
    // Made whole in memory, then written as one file under a scratch name and renamed into place:
    // a full disk or a file-size limit fails the print with its reason (error 75) and leaves no
    // cut file, nor harms one printed before. A file that must be written over in place (another
    // user's, one with a second name) gets what it held back; where even that fails, the words
    // say it holds part of the new printout.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Tarnova MM"));
        PaintPages(writer, all);
    }
    if (bytes.isEmpty()) PrinterError();
    rt::WriteFileAtomically(pdfPath_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                            rt::Retry::Print);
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
