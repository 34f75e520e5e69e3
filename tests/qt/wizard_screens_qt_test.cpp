// The selection wizard on the Qt backend (offscreen platform), driven through the widgets: the
// main menu's Set Style, a click on a drawing, Next, sizes typed, Next, loads typed, Next to the
// search results, Sort List; each window grabbed after its entry. Set TMM_GRAB_DIR to a folder to
// keep the PNG files for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt/qt_backend.h"
#include "qt/qt_canvas_painter.h"
#include "qt/qt_canvas_printer.h"
#include "support/libreoffice.h"
#include "ui/headless.h"
#include "qt_grab.h"
#include "selection/catalogue_search.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form15_search_results.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form16_style_selection.h"
#include "shared/unit_settings.h"
#include "shell/screens/form3_main_menu.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Press clicks through QAbstractButton only when the control's widget is a visible button, so
// pressing a hidden or non-button control fails at the ASSERT. The ASSERTs end this helper, not
// the test. processEvents lets what the click queued, such as a form being shown, happen before
// the caller's next check.
void Press(const ui::Control& c) {
    auto* button = qobject_cast<QAbstractButton*>(qt::ControlWidget(c));
    ASSERT_NE(button, nullptr) << c.Name();
    ASSERT_TRUE(button->isVisible()) << c.Name();
    button->click();
    QCoreApplication::processEvents();
}

// Images and option buttons are not reached through QAbstractButton, so a left press and release
// are sent straight to the widget's centre. They go through its own mouse handling as a user's
// click would.
void ClickWidget(const ui::Control& c) {
    QWidget* w = qt::ControlWidget(c);
    ASSERT_NE(w, nullptr) << c.Name();
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// Selecting all before inserting makes the text replace what the box held, so a box showing "0"
// ends up with "100", not "0100". The change goes through the line edit's own editing rather than
// a plain setText.
void Type(const ui::TextBox& box, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(qt::ControlWidget(box));
    ASSERT_NE(edit, nullptr) << box.Name();
    edit->setFocus();
    edit->selectAll();
    edit->insert(QString::fromUtf8(text));
    QCoreApplication::processEvents();
}

TEST(WizardScreensQt, StyleSizesAndLoadsThroughTheWidgetsAndGrab) {
    ScratchFolder install("tmm-wizard-qt-");
    // The screens read their backgrounds, data tables, overlays and icons from the install folder,
    // so copies go into a scratch folder and the run writes nothing into the shipped content.
    for (const char* part : {"bkground", "Data Tables", "overlays", "icons"})  // icons: the main menu's pictures
        fs::copy(fs::path(TMM_CONTENT_DIR) / part, install.path() / part, fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_GRAB_DIR");
    const fs::path grabs = keep ? fs::path(keep) : install.path() / "grabs";
    fs::create_directories(grabs);

    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    State& s = program.state();
    s.units.unitSystem = "METRIC";
    // Both the stored unit name and the applied unit settings are set, so the sizes and loads
    // typed below are read as metric.
    ApplyUnitSystem(s.units, "METRIC");
    auto& menu = program.form<shell::Form3>();
    menu.Show();
    QCoreApplication::processEvents();

    // Command4 on the main menu opens the style form, as the next ASSERT checks.
    Press(menu.Command4);
    auto& style = program.form<selection::Form16>();
    ASSERT_TRUE(style.Visible());
    // A click on Image4 chooses the back-to-back set with spacers: the state's title and the
    // form's caption both show it.
    ClickWidget(style.Image4);
    EXPECT_EQ(s.style.styleTitle, "BACK-TO-BACK SET WITH SPACERS");
    EXPECT_EQ(style.Label1.Caption(), "Angular Contact Bearings Duplexed Back-to-Back with Spacers");
    GrabWindow(style, grabs, "Form16", true);
    Press(style.Command1);

    auto& sizes = program.form<selection::Form12>();
    ASSERT_TRUE(sizes.Visible());
    Type(sizes.Text1, "100");
    Type(sizes.Text2, "160");
    Type(sizes.Text3, "40");
    Type(sizes.Text4, "26");
    GrabWindow(sizes, grabs, "Form12", true);
    Press(sizes.Command2);
    // Next on the sizes form stores the entries, shown here by the flag and the height of 40 typed
    // into Text3.
    EXPECT_EQ(s.sizes.isSizeEntered, -1);
    EXPECT_FLOAT_EQ(s.sizes.sizeMaxHeight, 40);

    auto& loads = program.form<selection::Form14>();
    ASSERT_TRUE(loads.Visible());
    Type(loads.Text1, "2000");
    Type(loads.Text2, "1500");
    Type(loads.Text3, "80");
    Type(loads.Text4, "1200");
    GrabWindow(loads, grabs, "Form14", true);
    Press(loads.Command1);  // Next: the search
    EXPECT_EQ(s.loads.hasLoadCase, -1);
    EXPECT_FLOAT_EQ(s.loads.axialLoad, 1500);
    EXPECT_FLOAT_EQ(s.loads.speedRpm, 1200);

    auto& results = program.form<selection::Form15>();
    ASSERT_TRUE(results.Visible());
    // The entries above find more than three bearings, and the Qt combo box mirrors the model's
    // list and opens on its first row.
    EXPECT_GT(results.Combo1.ListCount(), 3);
    auto* combo = qobject_cast<QComboBox*>(qt::ControlWidget(results.Combo1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), results.Combo1.ListCount());
    EXPECT_EQ(combo->currentText().toStdString(), results.Combo1.List(0));
    GrabWindow(results, grabs, "Form15", true);

    Press(results.Command5);
    auto& sort = program.form<selection::Form13>();
    ASSERT_TRUE(sort.Visible());
    GrabWindow(sort, grabs, "Form13");
    // Option4 is chosen before Command1, which sorts the list and goes back to the results form.
    ClickWidget(sort.Option4);
    Press(sort.Command1);
    EXPECT_EQ(s.search.isResultListSorted, 1);
    EXPECT_TRUE(results.Visible());

    // Text typed into the list is taken as typed: no row completes it (which would choose that
    // bearing on Enter) and Enter adds no row to the list.
    const int rows = results.Combo1.ListCount();
    // The part number is kept to show that the typed text and Enter below choose no other bearing.
    const std::string chosen = s.bearing.partNumber;
    QLineEdit* editor = combo->lineEdit();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    // Sending key events one by one, rather than calling insert, gives a completer the chance to
    // complete "K1" into a row's part number. The ASSERT that follows shows none did.
    for (const char c : std::string("K1")) {
        QKeyEvent press(QEvent::KeyPress, c == 'K' ? Qt::Key_K : Qt::Key_1, Qt::NoModifier,
                        QString(QChar(c)));
        QCoreApplication::sendEvent(editor, &press);
    }
    // (Completed, Enter would choose the bearing of that row.)
    ASSERT_EQ(editor->text().toStdString(), "K1");
    // An editable combo box can add the typed text as a new row on Enter. The counts checked below
    // show the list keeps its rows.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text().toStdString(), "K1");
    EXPECT_EQ(results.Combo1.Text(), "K1");
    EXPECT_EQ(combo->count(), rows);
    EXPECT_EQ(results.Combo1.ListCount(), rows);
    EXPECT_EQ(s.bearing.partNumber, chosen);
}

}  // namespace
}  // namespace tmm::testing

namespace tmm::testing {
namespace {

// A full page of 26 bearings printed to a PDF: its text holds every row.
TEST(WizardScreensQt, PrintedSearchResultsToAPdfHoldEveryRow) {
    const std::string pdftotext = office::FindTool({"pdftotext"});
    // FindTool gives an empty path when pdftotext is not found, and the test is then skipped.
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
    ScratchFolder install("tmm-wizard-pdf-");
    fs::copy(fs::path(TMM_CONTENT_DIR) / "bkground", install.path() / "bkground", fs::copy_options::recursive);
    // The headless backend shows no windows, but its print device writes a real PDF file and its
    // text is measured with Qt's metrics, so the printed page is laid out as on the Qt backend.
    ui::HeadlessBackend backend;
    const fs::path pdf = install.path() / "results.pdf";
    backend.printDevice = std::make_shared<qt::QtPrintDevice>(pdf);
    backend.textMetrics = std::make_shared<qt::QtTextMetrics>();
    Program program(backend, rt::InstallFolder(install.path()));
    State& s = program.state();
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    s.style = {"RADIAL CONTACT", "C", -1};
    s.loads.speedRpm = 1200;
    s.search.resultRowCount = 27;
    for (int r = 1; r <= 26; ++r)
        s.search.searchResults[r] = {"", "K" + std::to_string(100 + r) + "08CP0", " 9000", " 1.234568E+08", " 1371",
                                     "", "", "", "YES "};
    // As the search records what it searched for.
    s.search.basis = RecordBasis(s, selection::kSearchInputs, true, selection::SearchEntries(s));
    // The basis and conditions are filled as the search would fill them; the printout's heading
    // reads them, and "RADIAL CONTACT" is looked for in it below.
    s.search.conditions = selection::SearchConditionsOf(s);
    program.form<selection::Form15>().Command3.Click();
    // No message was raised, so the print made no error box.
    EXPECT_TRUE(backend.messages.empty());
    ASSERT_TRUE(fs::exists(pdf));
    if (const char* keep = std::getenv("TMM_GRAB_DIR"))
        fs::copy_file(pdf, fs::path(keep) / "Form15_print.pdf", fs::copy_options::overwrite_existing);
    // The text pdftotext pulls from the file must hold each of the 26 part numbers, the heading,
    // the stock column and the single page's footer.
    const std::string text = office::PdfText(pdftotext, pdf);
    for (int r = 1; r <= 26; ++r) EXPECT_NE(text.find("K" + std::to_string(100 + r) + "08CP0"), std::string::npos) << r;
    for (const char* expected : {"RESULTS OF BEARING SEARCH FOR", "RADIAL CONTACT", "Stock Availability", "Page 1 of 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace tmm::testing
