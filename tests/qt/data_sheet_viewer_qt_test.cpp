// The data-sheet viewer on Qt (offscreen platform): a processed part number shown in the viewer
// and grabbed, and the sheet printed to a PDF that holds its texts.
// Set TMM_SHELL_GRABS to a folder to keep the grabbed viewer as a PNG file for a look.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/part_number_processor.h"
#include "qt/qt_backend.h"
#include "qt/qt_canvas_painter.h"
#include "qt/qt_canvas_printer.h"
#include "qt/qt_support.h"
#include "runtime/files.h"
#include "ui/program.h"
#include "shared/unit_settings.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "support/files.h"
#include "support/libreoffice.h"
#include "support/qt_application.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
using namespace ::tmm::report;
namespace {

namespace fs = std::filesystem;

// Stands in for the processor's screens: every message box is answered Ok and only its title is
// kept, and the part-number entry and main-menu hooks do nothing, so ProcessInto can fail on any
// message the processing raised.
struct QuietProcessorUi : catalogue::ProcessorUi {
    std::vector<std::string> titles;
    int MsgBox(const std::string&, int, const std::string& title) override {
        titles.push_back(title);
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// A copy of the installation folder with the sheet of `partNumber` written.
void ProcessInto(State& s, const std::string& partNumber) {
    // Metric units are set before processing, so the sheet is written in metric; the PDF test
    // looks for "(METRIC)" in its text.
    ApplyUnitSystem(s.units, "METRIC");
    s.units.unitSystem = "METRIC";
    s.bearing.partNumber = partNumber;
    QuietProcessorUi ui;
    catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    // The first title is streamed only when the assertion fails, that is when the list holds at
    // least one title.
    ASSERT_TRUE(ui.titles.empty()) << ui.titles.front();
    // The sheet counts as written once CONDENSED.DAT exists in the scratch installation.
    ASSERT_TRUE(fs::exists(s.install.Resolve("CONDENSED.DAT")));
}

// Share of the image's pixels in a rectangle that are not white.
double InkShare(const QImage& image, QRect r) {
    // Clipping first keeps pixelColor inside the image; an empty rectangle gives 0 rather than a
    // division by zero.
    r = r.intersected(image.rect());
    long ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 200) ++ink;
    // Ink is any pixel of lightness below 200. For example, 20 dark pixels in a 10 by 10 rectangle
    // give 0.2.
    return r.isEmpty() ? 0 : static_cast<double>(ink) / (r.width() * r.height());
}

TEST(DataSheetViewerQt, ShowsTheProcessedSheetInItsWindow) {
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    ProcessInto(program.state(), "K08013TW4");
    // The viewer is shown through the program's Dispatch rather than called directly.
    program.Dispatch([&] { ShowDataSheetViewer(program); });
    Form17& f = program.form<Form17>();
    QWidget* window = qt::FormWindow(f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Loading the sheet into the viewer leaves no file open.
    EXPECT_TRUE(program.state().files.OpenCount() == 0);
    QApplication::processEvents();
    QImage image = qt::GrabForm(f);
    ASSERT_FALSE(image.isNull());
    const char* keep = std::getenv("TMM_SHELL_GRABS");
    if (keep) {
        fs::create_directories(keep);
        image.save(QString::fromStdString((fs::path(keep) / "Form17.png").string()));
        qt::RenderCanvasImage(f.Picture2.canvas())
            .save(QString::fromStdString((fs::path(keep) / "Form17_page.png").string()));
    }
    // The page is drawn: the title band at the top carries ink, the white margin at the left none.
    const int w = f.Picture1.Width() / 15, left = f.Picture1.Left() / 15;
    // The form's sizes are divided by 15 to match the grab's pixels. With w standing for the
    // page's 8.5 inches, w/85 is a tenth of an inch. For w = 850 px, the band is probed at x =
    // left + 318, y = 80, 283 px wide and 40 tall.
    EXPECT_GT(InkShare(image, QRect(left + w * 3 / 8, w * 8 / 85, w / 3, w * 4 / 85)), 0.01);
    const QRect frame(left, 0, w, f.Picture1.Height() / 15);
    // The left-margin strip starts 2 px in, is w/40 wide and runs 3 inches from 3 inches down. It
    // is intersected with the visible frame so that page parts outside it are not counted.
    EXPECT_LT(InkShare(image, QRect(left + 2, w * 30 / 85, w / 40, w * 30 / 85) & frame), 0.01);

    // The scroll bar moves the drawing area inside the frame.
    auto* bar = window->findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), f.VScroll1.Max());
    // The scroll value is divided by 15 into pixels: 600 gives a drawing area moved up to y = -40.
    bar->setValue(600);
    EXPECT_EQ(f.VScroll1.Value(), 600);
    QWidget* area = window->findChild<QWidget*>("Picture2");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->y(), -40);
    // Back at the top, so the drag below works in unscrolled coordinates.
    bar->setValue(0);

    // A drag of the mouse on the drawing area zooms into it.
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // A press or release names the left button as the one that changed. A move names no button
        // and passes the held ones in `buttons`.
        QMouseEvent e(type, at, area->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    };
    send(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(250, 180), Qt::LeftButton);
    // Line1 shows while the drag is under way and hides on release.
    EXPECT_TRUE(f.Line1.Visible());
    send(QEvent::MouseButtonRelease, QPointF(300, 200), Qt::NoButton);
    EXPECT_FALSE(f.Line1.Visible());
    // The factor is the page width over the dragged width, both in inches. For an area 850 px
    // wide, 100 px make an inch, so the 200 px drag is 2 inches and the factor is 4.25.
    const double pageInchPx = area->width() / 8.5;
    EXPECT_NEAR(f.sheetZoomFactor, 8.5 / (200 / pageInchPx), 0.01);
    QApplication::processEvents();
    if (keep) qt::GrabForm(f).save(QString::fromStdString((fs::path(keep) / "Form17_zoom.png").string()));
    // Command1 closes the viewer's window.
    f.Command1.Click();
    EXPECT_FALSE(window->isVisible());
}

TEST(DataSheetViewerQt, TheMouseWheelScrollsTheSheet) {
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    ProcessInto(program.state(), "K08013TW4");
    program.Dispatch([&] { ShowDataSheetViewer(program); });
    Form17& f = program.form<Form17>();
    QWidget* window = qt::FormWindow(f);
    QWidget* area = window->findChild<QWidget*>("Picture2");
    ASSERT_NE(area, nullptr);
    QApplication::processEvents();
    auto wheel = [&](int notches) {
        const QPointF at(200, 200);
        // Each notch is an angle delta of 120; a negative delta turns the wheel towards the user.
        QWheelEvent e(at, area->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &e);
    };
    wheel(-1);  // towards the user: down the page
    EXPECT_GT(f.VScroll1.Value(), 0);
    // The picture's top follows the scroll value with its sign flipped, and the widget sits at
    // that top converted by qt::Px.
    EXPECT_EQ(f.Picture2.Top(), -f.VScroll1.Value());
    EXPECT_EQ(area->y(), qt::Px(f.Picture2.Top()));
    // A hundred notches overshoot in either direction, and the value clamps at Max and then at 0.
    wheel(-100);
    EXPECT_EQ(f.VScroll1.Value(), f.VScroll1.Max());
    wheel(100);
    EXPECT_EQ(f.VScroll1.Value(), 0);
    EXPECT_EQ(f.Picture2.Top(), 0);
}

TEST(DataSheetViewerQt, PrintsToAPdfHoldingTheSheetsTexts) {
    const std::string pdftotext = testing::office::FindTool({"pdftotext"});
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    // No window is involved: a headless backend prints through Qt's print device into the PDF file
    // and measures text with Qt's metrics.
    ui::HeadlessBackend backend;
    const fs::path pdf = install.path() / "sheet.pdf";
    backend.printDevice = std::make_shared<qt::QtPrintDevice>(pdf);
    backend.textMetrics = std::make_shared<qt::QtTextMetrics>();
    Program program(backend, rt::InstallFolder(install.path()));
    // The footer text is expected right after the version line in the printed text.
    program.state().extras.footerText = " Field copy";
    ProcessInto(program.state(), "K08013TW4");
    ShowDataSheetViewer(program);
    program.form<Form17>().Command4.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    ASSERT_TRUE(fs::exists(pdf));
    if (const char* keep = std::getenv("TMM_SHELL_GRABS"))
        fs::copy_file(pdf, fs::path(keep) / "Form17_print.pdf", fs::copy_options::overwrite_existing);
    const std::string text = testing::office::PdfText(pdftotext, pdf);
    for (const char* expected :
         {"TECHNICAL DATA SHEET", "K08013TW4", "(METRIC)", "Static and Dynamic Ratings",
          "Tarnova-MM version 1.00 Field copy", "Printed:"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// A print to a PDF file in a folder where another program, stopped while it puts a save in place,
// holds the lock: the viewer says that the sheet was not printed and asks for the print again,
// not for a save.
TEST(DataSheetViewerQt, APrintHeldUpByAnotherProgramsSaveAsksToPrintAgain) {
    ScratchFolder install{"tmm-shell-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    ScratchFolder printouts{"tmm-print-locked-"};
    // The child takes the folder lock and then stops itself, so it holds the lock without exiting.
    // _exit leaves the child without running the parent's cleanups.
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        const rt::FolderLock puttingInPlace(printouts.path());
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    // Ended however the test ends.
    const struct Reaped {
        pid_t pid;
        ~Reaped() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaped{saver};
    int status = 0;
    // WUNTRACED makes waitpid return once the child has stopped, so the lock is held before the
    // print starts.
    ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
    ASSERT_TRUE(WIFSTOPPED(status));
    ui::HeadlessBackend backend;
    const fs::path pdf = printouts.path() / "sheet.pdf";
    backend.printDevice = std::make_shared<qt::QtPrintDevice>(pdf);
    backend.textMetrics = std::make_shared<qt::QtTextMetrics>();
    Program program(backend, rt::InstallFolder(install.path()));
    ProcessInto(program.state(), "K08013TW4");
    ShowDataSheetViewer(program);
    // A 100 ms wait lets the print give up on the lock quickly. The empty value afterwards puts
    // the normal wait back for later tests.
    rt::SetFolderLockWaitForTesting(std::chrono::milliseconds(100));
    program.form<Form17>().Command4.Click();
    rt::SetFolderLockWaitForTesting({});
    ASSERT_EQ(backend.messages.size(), 1u);
    const auto& said = backend.messages[0];
    EXPECT_EQ(said.title, "Print Data Sheet");
    // An rfind from position 0 that returns 0 means the prompt starts with this text.
    EXPECT_EQ(said.prompt.rfind("The data sheet was not printed: ", 0), 0u) << said.prompt;
    EXPECT_NE(said.prompt.find("another program is saving in " + printouts.path().string()),
              std::string::npos)
        << said.prompt;
    EXPECT_NE(said.prompt.find("; print again when it has)"), std::string::npos) << said.prompt;
    // With the lock held, no PDF is put in place.
    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace tmm::testing
