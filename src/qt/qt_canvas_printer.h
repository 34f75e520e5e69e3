#pragma once
// The print device of the Qt backend: the printer's pages go to a QPrinter (a real printer, set
// up by the print dialog) or to a PDF file.
#include <QPrinter>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "ui/printer.h"

namespace tmm::qt {

class QtPrintDevice final : public ui::PrintDevice {
public:
    // Prints on the printer the caller has set up (the print dialog's choice).
    explicit QtPrintDevice(std::shared_ptr<QPrinter> printer);
    // Writes to a PDF file; the file appears only once a document is complete. Every document
    // printed through the device (one print dialog's choice) is kept in the file, in order: a
    // report printed as one document per page still gives one file with every page.
    explicit QtPrintDevice(std::filesystem::path pdfPath);

    // Raises run-time error 482 when the printer cannot be opened or a page fails, and error 75
    // with the system's reason and the file's name when the PDF file cannot be written whole (a
    // full disk, a file-size limit); the file is then as it was before.
    void Print(const ui::PrintDocument& document) override;

private:
    std::shared_ptr<QPrinter> printer_;
    std::filesystem::path pdfPath_;
    ui::PrintDocument inFile_;  // what the PDF file holds so far
};

// The print dialog as the print commands show it: no selection, no page range; printing to a PDF
// file beside the printers, chosen already (proposed as "Printout.pdf" in `pdfFolder`) when the
// system has no printer. Returns the device for the choice; raises run-time error 32755 on cancel.
std::shared_ptr<QtPrintDevice> ChoosePrinter(QWidget* parent = nullptr, const std::filesystem::path& pdfFolder = {});

}  // namespace tmm::qt
