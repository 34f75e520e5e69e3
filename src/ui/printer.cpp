/*
 * Builds print documents from the printer's canvas. The canvas's display list is the page being
 * drawn, and NewPage moves it into the finished pages. EndDoc bundles those pages with the page
 * setup into one document and hands it to the device. The headless device stores each document it
 * gets, or fails once when asked to.
 */
#include "ui/printer.h"

#include <utility>

#include "runtime/errors.h"

namespace tmm::ui {

namespace {
// 1440 twips per inch divided by 600 dots gives 2.4 twips per printer pixel.
constexpr double kPrinterTwipsPerPixel = 1440.0 / 600.0;
}

void HeadlessPrintDevice::Print(const PrintDocument& document) {
    if (failNext) {
        failNext = false;
        throw rt::RuntimeError(kPrinterError, "Printer error");
    }
    documents.push_back(document);
}

Printer::Printer(std::shared_ptr<PrintDevice> device) : Canvas(0, 0, kPrinterTwipsPerPixel) {
    SetDevice(std::move(device));
    ApplySetup();
}

void Printer::SetDevice(std::shared_ptr<PrintDevice> device) {
    // A null device falls back to a headless one, so device_ is never null when EndDoc uses it.
    device_ = device ? std::move(device) : std::make_shared<HeadlessPrintDevice>();
}

void Printer::SetOrientation(PrinterOrientation orientation) {
    setup_.orientation = orientation;
    ApplySetup();
}

// The canvas gets only the printable area: portrait gives 12240 − 2 × 360 = 11520 by 15120 twips.
void Printer::ApplySetup() {
    const bool landscape = setup_.orientation == PrinterOrientation::Landscape;
    setup_.paperWidth = landscape ? 15840 : 12240;
    setup_.paperHeight = landscape ? 12240 : 15840;
    SetDeviceSize(setup_.PrintableWidth(), setup_.PrintableHeight());
}

void Printer::NewPage() {
    pages_.push_back(std::move(MutableItems()));
    MutableItems().clear();
    ResetPosition();
}

// The printer is cleared before Print is called, so a device failure still leaves it ready for a
// new document. The page in progress is added only if something was drawn on it.
void Printer::EndDoc() {
    PrintDocument document{setup_, std::move(pages_)};
    if (!Items().empty()) document.pages.push_back(Items());
    pages_.clear();
    MutableItems().clear();
    ResetPosition();
    bool anything = false;
    for (const auto& page : document.pages) anything = anything || !page.empty();
    if (anything) device_->Print(document);
}

void Printer::KillDoc() {
    pages_.clear();
    MutableItems().clear();
    ResetPosition();
}

}  // namespace tmm::ui
