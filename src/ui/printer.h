#pragma once
// The printer: a canvas per page on Letter paper, sent to a print device when the document ends.
//
// The program draws on the printer as on a picture box (ui::Canvas: scale, fonts, Print, Line,
// Circle, PaintPicture ...). The drawable area is the printable area of the page: Letter (12240 by
// 15840 twips) less a quarter-inch margin on each side, turned for landscape. A printer pixel, the
// unit of DrawWidth, is a 600-dot-per-inch dot (2.4 twips).
//
//   printer.NewPage();   // ends the page; drawing state (scale, font, pen) carries over
//   printer.EndDoc();    // hands the pages to the device; a failure raises run-time error 482
//   printer.KillDoc();   // discards the document
//
// A document with nothing drawn sends nothing; a trailing empty page (NewPage then EndDoc) is not
// sent either.
#include <memory>
#include <vector>

#include "ui/canvas.h"

namespace tmm::ui {

inline constexpr int kPrinterError = 482;

enum class PrinterOrientation { Portrait = 1, Landscape = 2 };

struct PageSetup {
    PrinterOrientation orientation = PrinterOrientation::Portrait;
    double paperWidth = 12240;  // twips, as turned by the orientation
    double paperHeight = 15840;
    double margin = 360;  // each side; the printable area is the paper less the margins
    double PrintableWidth() const { return paperWidth - 2 * margin; }
    double PrintableHeight() const { return paperHeight - 2 * margin; }
};

struct PrintDocument {
    PageSetup setup;
    std::vector<DisplayList> pages;  // device twips from the printable area's top-left corner
};

// Where documents go. Print raises a run-time error (482 printer error) when the output fails.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual void Print(const PrintDocument& document) = 0;
};

// Records the documents; can be told to fail, for tests of the callers' failure paths.
class HeadlessPrintDevice final : public PrintDevice {
public:
    void Print(const PrintDocument& document) override;
    std::vector<PrintDocument> documents;
    bool failNext = false;
};

class Printer : public Canvas {
public:
    explicit Printer(std::shared_ptr<PrintDevice> device = std::make_shared<HeadlessPrintDevice>());

    void SetDevice(std::shared_ptr<PrintDevice> device);
    PrintDevice& Device() const { return *device_; }

    PrinterOrientation Orientation() const { return setup_.orientation; }
    void SetOrientation(PrinterOrientation orientation);  // turns the page the drawing goes on
    const PageSetup& Setup() const { return setup_; }
    // The paper's size in twips (the platform's Width and Height of the printer).
    double Width() const { return setup_.paperWidth; }
    double Height() const { return setup_.paperHeight; }
    int Page() const { return static_cast<int>(pages_.size()) + 1; }

    void NewPage();
    void EndDoc();
    void KillDoc();

    // Pages ended so far in the document in progress.
    const std::vector<DisplayList>& FinishedPages() const { return pages_; }

private:
    void ApplySetup();

    std::shared_ptr<PrintDevice> device_;
    PageSetup setup_;
    std::vector<DisplayList> pages_;
};

}  // namespace tmm::ui
