// What the keyboard and the eye meet on the Qt backend (offscreen platform): Tab and Ctrl+Tab in
// boxes of many lines and across the application form's tabs, the focus frame after Enter, the
// greyed look of disabled boxes, the focus colour of a list, the contact ellipse view's displayed
// row, a system colour painted on a graph, the print columns of the application form and the
// values in the clearance demonstration's pictures. Set TMM_GRAB_DIR to a folder to keep the
// windows as PNG files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "clearance/screens/form31_modified_fitups.h"
#include "forms/application_samples.h"
#include "forms/application_form_fields.h"
#include "forms/screens/application_printout.h"
#include "forms/screens/form10_application_form.h"
#include "forms/screens/form28_fax_cover.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "qt/qt_backend.h"
#include "qt/qt_canvas_painter.h"
#include "qt/qt_canvas_printer.h"
#include "qt/qt_support.h"
#include "bearing_setups.h"
#include "qt_grab.h"
#include "runtime/clock.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form16_style_selection.h"
#include "shared/unit_settings.h"
#include "shell/screens/form29_picture_gallery.h"
#include "shell/screens/form3_main_menu.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/headless.h"
#include "ui/printer.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// Whether the whole of a widget lies inside its window's client area, where the user sees it.
bool InItsWindow(const QWidget* w) {
    return w->window()->rect().contains(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

// The colour in the middle of a widget's left part, where a box shows its field and no text.
QRgb FieldColour(QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixel(image.width() - 6, image.height() / 2);
}

bool Near(QRgb c, int r, int g, int b, int tolerance = 8) {
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
           std::abs(qBlue(c) - b) <= tolerance;
}

fs::path GrabFolder(const ScratchFolder& install) {
    const char* keep = std::getenv("TMM_GRAB_DIR");
    const fs::path grabs = keep ? fs::path(keep) : install.path() / "grabs";
    fs::create_directories(grabs);
    return grabs;
}

class ProgramQt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(QCoreApplication::instance(), nullptr);
        for (const char* part : {"icons", "pictures", "bkground", "Data Tables"})
            fs::copy(fs::path(TMM_CONTENT_DIR) / part, install.path() / part, fs::copy_options::recursive);
        program.form<shell::Form3>().Show();
        QCoreApplication::processEvents();
    }
    ScratchFolder install{"tmm-keys-qt-"};
    qt::QtBackend backend;
    Program program{backend, rt::InstallFolder(install.path())};
};

TEST_F(ProgramQt, TabLeavesTheBoxesOfManyLinesAndWalksEveryTabOfTheApplicationForm) {
    auto& f = program.form<forms::Form10>();
    f.Show();
    QCoreApplication::processEvents();
    // Tab from the last input of FROM shows LOADS with the focus in its first box.
    f.Option9.SetFocus();
    Key(qt::ControlWidget(f.Option9), Qt::Key_Tab);
    EXPECT_EQ(f.SSTab1.Tab(), 1);
    EXPECT_TRUE(f.Text11.HasFocus());
    EXPECT_TRUE(qt::ControlWidget(f.Text11)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Text11));
    // Ctrl+Page Down and Ctrl+Shift+Tab change the tab.
    Key(qt::ControlWidget(f.Text11), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.SSTab1.Tab(), 2);
    Key(qt::ControlWidget(f.Text19), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.SSTab1.Tab(), 1);

    // The remarks: Ctrl+Tab types a tab where the caret is; Tab goes on to Save.
    f.SSTab1.SetTab(11);
    f.Text51.SetFocus();
    auto* remarks = qobject_cast<QPlainTextEdit*>(qt::ControlWidget(f.Text51));
    ASSERT_NE(remarks, nullptr);
    Key(remarks, Qt::Key_A, Qt::NoModifier, "a");
    Key(remarks, Qt::Key_Tab, Qt::ControlModifier, "\t");
    Key(remarks, Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(remarks->toPlainText().toStdString(), "a\tb");
    EXPECT_EQ(f.Text51.Text(), "a\tb");
    Key(remarks, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(f.Text51.Text(), "a\tb");
    EXPECT_TRUE(f.Command3.HasFocus());
    EXPECT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Command3));
    f.Command1.Click();

    // The fax message likewise.
    auto& fax = program.form<forms::Form28>();
    fax.Show();
    QCoreApplication::processEvents();
    fax.Text5.SetFocus();
    auto* message = qobject_cast<QPlainTextEdit*>(qt::ControlWidget(fax.Text5));
    ASSERT_NE(message, nullptr);
    Key(message, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(fax.Text5.Text(), "");
    EXPECT_TRUE(fax.Command1.HasFocus());
    Key(qt::ControlWidget(fax.Command1), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(fax.Text5.HasFocus());
}

TEST_F(ProgramQt, DisabledBoxesAreGreyedAndTheFocusedListTurnsLightYellow) {
    const fs::path grabs = GrabFolder(install);
    auto& f = program.form<forms::Form10>();
    f.Show();
    f.SSTab1.SetTab(4);
    QCoreApplication::processEvents();
    // Class 0: the runout boxes are taken from the catalogue and refuse typing.
    ASSERT_FALSE(f.Text23.Enabled());
    const QRgb face = qt::ToQColor(ui::SysButtonFace).rgb();
    EXPECT_EQ(FieldColour(qt::ControlWidget(f.Text23)), face);
    GrabWindow(f, grabs, "Form10_accuracy_class0", true);
    f.Option20.Click();  // class 8: the user defines them
    QCoreApplication::processEvents();
    EXPECT_EQ(FieldColour(qt::ControlWidget(f.Text23)), qRgb(255, 255, 255));
    f.SSTab1.SetTab(3);
    f.Option12.Click();
    f.Option13.Click();  // no oscillation: angle and frequency off
    QCoreApplication::processEvents();
    EXPECT_EQ(FieldColour(qt::ControlWidget(f.Text21)), face);
    GrabWindow(f, grabs, "Form10_oscillation_no", true);
    f.Command1.Click();

    // The load screen's speed box for a separator F, on the part-number road.
    program.state().bearing.partNumber = "K10013BF0";
    program.state().loads.isLoadLifeMode = -1;
    auto& loads = program.form<selection::Form14>();
    loads.Show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(loads.Text4.Enabled());
    EXPECT_EQ(FieldColour(qt::ControlWidget(loads.Text4)), face);
    GrabWindow(loads, grabs, "Form14_separator_F", true);
}

// The style screen by keyboard alone on the Qt backend: Tab reaches the six pictures as one stop,
// the arrow keys choose among them and Space chooses the focused one, which shows a focus frame.
TEST_F(ProgramQt, TheStyleScreenIsUsedByTheKeyboardAlone) {
    const fs::path grabs = GrabFolder(install);
    program.form<shell::Form3>().Command4.Click();
    auto& f = program.form<selection::Form16>();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Visible());
    f.Command1.SetFocus();
    QCoreApplication::processEvents();
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Command2));
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Image1));
    Key(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(program.state().style.styleTitle, "BACK-TO-BACK SET");
    Key(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Image2));
    EXPECT_EQ(program.state().style.styleTitle, "4-POINT CONTACT");
    EXPECT_EQ(f.Label1.Caption(), "4-Point Contact Bearing");
    // The focused picture's dotted frame: dark dots on the white cell just inside its edge.
    const QImage picture = qt::ControlWidget(f.Image2)->grab().toImage();
    int dots = 0;
    for (int x = 0; x < picture.width(); ++x) dots += qGray(picture.pixel(x, 3)) < 100;
    EXPECT_GT(dots, picture.width() / 4);
    GrabWindow(f, grabs, "Form16_keyboard", true);
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Command1));
    Key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), qt::ControlWidget(f.Image2));
}

// The deflection graphs open by keyboard: after Calculate, Tab reaches each thumbnail, which shows
// the focus, and Space opens its graph; Tab never stops in a box out of sight.
TEST_F(ProgramQt, TheDeflectionGraphsOpenByKeyboard) {
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive | fs::copy_options::skip_existing);
    ProcessQuietly(program.state(), "K10013BP0N");
    auto& d = program.form<preload::Form24>();
    d.Show();
    d.Combo2.UserSelect(2);
    d.Command3.Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.Picture3.Enabled());
    d.Command3.SetFocus();
    QCoreApplication::processEvents();
    QWidget* moment = qt::ControlWidget(d.Picture3);
    const QImage unfocused = moment->grab().toImage();
    std::set<QWidget*> reached;
    for (int i = 0; i < 60 && !moment->hasFocus(); ++i) {
        Key(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
        // Never a box out of sight below the window (the constants' boxes while they are not shown).
        QWidget* w = QApplication::focusWidget();
        EXPECT_TRUE(InItsWindow(w))
            << w->objectName().toStdString();
    }
    EXPECT_TRUE(reached.count(qt::ControlWidget(d.Picture1)));
    EXPECT_TRUE(reached.count(qt::ControlWidget(d.Picture2)));
    ASSERT_TRUE(moment->hasFocus());
    EXPECT_NE(moment->grab().toImage(), unfocused);  // its focus frame
    Key(moment, Qt::Key_Space, Qt::NoModifier, " ");
    auto& graph = program.form<preload::Form26>();
    EXPECT_TRUE(graph.Visible());
    EXPECT_EQ(program.state().deflectionGraph.axes.graphTitle, "MOMENT DEFLECTION AT 0.001 INCHES PRELOAD");
}

// The ball-load graph by keyboard: its scroll bars are Tab stops and one arrow press moves a bar
// one step (once, not by the layer and again by the bar itself); a colour swatch takes the focus
// and Space opens the colour dialog.
TEST_F(ProgramQt, TheBallLoadGraphsViewAndColoursAreSetByKeyboard) {
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive | fs::copy_options::skip_existing);
    program.state().extras.showBallLoadPlot = -1;
    SolveFourPoint(program);
    program.form<loadlife::Form19>().Command5.Click();
    auto& graph = program.form<loadlife::pivorixballloads>();
    QCoreApplication::processEvents();
    ASSERT_TRUE(graph.Visible());
    auto* tilt = qobject_cast<QScrollBar*>(qt::ControlWidget(graph.VScroll1));
    ASSERT_NE(tilt, nullptr);
    graph.Command1.SetFocus();
    QCoreApplication::processEvents();
    // A whole round of Tab stops only where the user sees the focus (not on the redraw button
    // below the window's edge), the bars among them.
    for (int i = 0; i < 12; ++i) {
        Key(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        EXPECT_TRUE(InItsWindow(w))
            << w->objectName().toStdString();
    }
    for (int i = 0; i < 20 && !tilt->hasFocus(); ++i) Key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(tilt->hasFocus());
    const int before = graph.VScroll1.Value();
    Key(tilt, Qt::Key_Up);
    EXPECT_EQ(graph.VScroll1.Value(), before - 1);
    EXPECT_EQ(tilt->value(), before - 1);
    EXPECT_EQ(graph.view.tiltDeg, static_cast<float>(before - 1));
    Key(tilt, Qt::Key_PageUp);
    EXPECT_EQ(graph.VScroll1.Value(), before - 11);
    Key(tilt, Qt::Key_End);
    EXPECT_EQ(graph.VScroll1.Value(), 90);
    EXPECT_EQ(tilt->value(), 90);

    graph.Picture2.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(qt::ControlWidget(graph.Picture2)->hasFocus());
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QColorDialog*>(w); dialog && dialog->isVisible()) {
                dialogShown = true;
                dialog->reject();
            }
    });
    Key(qt::ControlWidget(graph.Picture2), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(graph.Picture2.BackColor(), ui::RGB(0, 0, 255));  // cancelled: unchanged
}

// The picture gallery opens with its list focused and nothing chosen: no row of the list is
// highlighted, the first included.
TEST_F(ProgramQt, TheGallerysListShowsNoHighlightWhileNothingIsChosen) {
    fs::copy(fs::path(TMM_CONTENT_DIR) / "quorvels Pictures", install.path() / "quorvels Pictures",
             fs::copy_options::recursive);
    auto& g = program.form<shell::Form29>();
    g.Show();
    QCoreApplication::processEvents();
    g.File1.SetFocus();
    QCoreApplication::processEvents();
    auto* list = qobject_cast<QListWidget*>(qt::ControlWidget(g.File1));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 1);
    EXPECT_EQ(g.File1.ListIndex(), -1);
    const QImage image = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->item(0));
    int tinted = 0;  // the highlight's colour, however pale: blue above red
    for (int y = row.top(); y <= row.bottom() && y < image.height(); ++y)
        for (int x = row.left(); x <= row.right() && x < image.width(); ++x)
            tinted += qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 12;
    EXPECT_EQ(tinted, 0);
}

TEST_F(ProgramQt, EnterOnTheLastLoadBoxShowsTheFocusOnNext) {
    program.state().bearing.partNumber = "K10013BP0";
    auto& loads = program.form<selection::Form14>();
    loads.Show();
    QCoreApplication::processEvents();
    QWidget* next = qt::ControlWidget(loads.Command1);
    const QImage before = next->grab().toImage();
    loads.Text4.SetFocus();
    Key(qt::ControlWidget(loads.Text4), Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(loads.Command1.HasFocus());
    EXPECT_TRUE(next->hasFocus());
    EXPECT_NE(next->grab().toImage(), before);  // its focus frame
}

TEST_F(ProgramQt, ThePreloadListTurnsLightYellowOnFocusAsTheBoxesDo) {
    auto& d = program.form<preload::Form24>();
    d.Show();
    QCoreApplication::processEvents();
    d.Combo2.SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.Combo2.BackColor(), ui::RGB(255, 255, 192));
    auto* combo = qobject_cast<QComboBox*>(qt::ControlWidget(d.Combo2));
    ASSERT_NE(combo, nullptr);
    const QImage image = combo->grab().toImage();
    EXPECT_GT(Count(image, image.rect(), [](QRgb c) { return Near(c, 255, 255, 192, 3); }), 50);
    d.Text14.SetFocus();
    QCoreApplication::processEvents();
    const QImage after = combo->grab().toImage();
    EXPECT_EQ(Count(after, after.rect(), [](QRgb c) { return Near(c, 255, 255, 192, 3); }), 0);
}

TEST_F(ProgramQt, TheThermalFitGraphPaintsTheBearingOdInTheTooltipColour) {
    State& s = program.state();
    ThermalFitBearing(s);
    auto& form = program.form<clearance::Form31>();
    CalculateThermalFit(form);
    QCoreApplication::processEvents();
    const QImage graph = qt::ControlWidget(form.Picture1)->grab().toImage();
    // Pale yellow (255, 255, 225), as the legend's sample beside "Bearing OD".
    EXPECT_GT(Count(graph, graph.rect(), [](QRgb c) { return Near(c, 255, 255, 225, 6); }), 100);
}

// The thermal fit window is taller than a 600-pixel screen, which shows it in part: Page Down and
// Page Up scroll it by a page, as on the windows that scroll by a bar of their own, wherever the
// focus is but in a control that pages by them (a button, a one-line box, a drop-down list, whose
// choice stays).
TEST_F(ProgramQt, TheThermalFitWindowScrollsByPageKeysOnASmallScreen) {
    ThermalFitBearing(program.state());
    auto& form = program.form<clearance::Form31>();
    CalculateThermalFit(form);
    QCoreApplication::processEvents();
    auto* area = qt::FormWindow(form)->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int material = form.Combo1.ListIndex();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&form.Command1, &form.Text1, &form.Combo1}) {
        SCOPED_TRACE(c->Name());
        c->SetFocus();
        bar->setValue(0);  // the top of the window in view
        Key(qt::ControlWidget(*c), Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), std::min(bar->maximum(), bar->pageStep()));
        Key(qt::ControlWidget(*c), Qt::Key_PageUp);
        EXPECT_EQ(bar->value(), 0);
    }
    EXPECT_EQ(form.Combo1.ListIndex(), material);
}

TEST(LooksQt, SystemColoursOfACanvasArePaintedAsTheirSchemeColours) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    struct Case {
        ui::Color colour;
        QRgb painted;
    };
    for (const Case& c : {Case{ui::SysInfoBackground, qRgb(255, 255, 225)}, Case{ui::SysHighlight, qRgb(0, 0, 128)},
                          Case{ui::SysButtonShadow, qRgb(128, 128, 128)}, Case{0x80000001, qRgb(0, 128, 128)}}) {
        ui::Canvas canvas(1500, 1500);
        canvas.SetBackColor(ui::SysButtonFace);
        canvas.Line(300, 300, 1200, 1200, c.colour, ui::LineShape::FilledBox);
        const QImage image = qt::RenderCanvasImage(canvas);
        EXPECT_EQ(image.pixel(50, 50), c.painted) << std::hex << c.colour;
        EXPECT_EQ(image.pixel(5, 5), qRgb(192, 192, 192));
    }
}

TEST(LooksQt, EveryTextOfTheApplicationPrintoutLiesInsideThePage) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    const auto metrics = std::make_shared<qt::QtTextMetrics>();
    ScratchFolder install{"tmm-looks-qt-"};  // never the source tree's content/
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    for (auto fill : {&FillStandardClass, &FillOwnClass}) {
        State s(rt::InstallFolder(install.path()), &clock);
        fill(s);
        auto device = std::make_shared<ui::HeadlessPrintDevice>();
        ui::Printer printer(device);
        printer.SetTextMetrics(metrics);
        forms::PrintApplicationForm(s, printer);
        printer.EndDoc();
        ASSERT_EQ(device->documents.size(), 1u);
        const ui::PrintDocument& doc = device->documents[0];
        ASSERT_EQ(doc.pages.size(), 1u);
        int texts = 0;
        bool widthColumn = false;
        for (const ui::DrawItem& item : doc.pages[0]) {
            const auto* t = std::get_if<ui::TextItem>(&item);
            if (!t) continue;
            ++texts;
            SCOPED_TRACE(t->text);
            EXPECT_GE(t->at.x, 0);
            EXPECT_LE(t->at.x + metrics->Width(t->font, t->text), doc.setup.PrintableWidth());
            EXPECT_LE(t->at.y + metrics->LineHeight(t->font), doc.setup.PrintableHeight());
            if (t->text.rfind("Max. Width ", 0) == 0) {
                widthColumn = true;
                // Column 100 of the 10-point body, as the form's own font measures it: about 4 points a column.
                EXPECT_NEAR(t->at.x, 99 * 80, 99 * 3);
            }
        }
        EXPECT_GT(texts, 40);
        EXPECT_TRUE(widthColumn);
    }
}

// The texts of a printed document, page by page, with what the page checks need of each.
struct PrintedText {
    std::size_t page;
    ui::TextItem item;
};
std::vector<PrintedText> PrintedTexts(const ui::PrintDocument& doc) {
    std::vector<PrintedText> out;
    for (std::size_t page = 0; page < doc.pages.size(); ++page)
        for (const ui::DrawItem& item : doc.pages[page])
            if (const auto* t = std::get_if<ui::TextItem>(&item)) out.push_back({page, *t});
    return out;
}

// Every text inside the page's width; every text but the footer above the footer of its page,
// and every page with its footer.
void ExpectInsideThePages(const ui::PrintDocument& doc, const qt::QtTextMetrics& metrics) {
    std::vector<double> footerY(doc.pages.size(), -1);
    const auto texts = PrintedTexts(doc);
    for (const PrintedText& t : texts)
        if (t.item.text.rfind("Tarnova-MM version", 0) == 0) footerY[t.page] = t.item.at.y;
    for (std::size_t page = 0; page < doc.pages.size(); ++page) EXPECT_GT(footerY[page], 0) << "page " << page;
    for (const PrintedText& t : texts) {
        SCOPED_TRACE("page " + std::to_string(t.page) + ": " + t.item.text.substr(0, 60));
        EXPECT_GE(t.item.at.x, 0);
        EXPECT_LE(t.item.at.x + metrics.Width(t.item.font, t.item.text), doc.setup.PrintableWidth() + 0.5);
        if (t.item.text.rfind("Tarnova-MM version", 0) != 0 && t.item.text.rfind("Printed: ", 0) != 0) {
            EXPECT_LE(t.item.at.y + metrics.LineHeight(t.item.font), footerY[t.page] + 0.5);
        }
    }
}

// The x where the text holding `marker` begins, and where the line that starts with it does.
double XOf(const std::vector<PrintedText>& texts, const std::string& marker, bool atStart) {
    for (const PrintedText& t : texts)
        if (atStart ? t.item.text.rfind(marker, 0) == 0 : t.item.text.find(marker) != std::string::npos)
            return t.item.at.x;
    ADD_FAILURE() << "no text holds " << marker;
    return -1;
}

// A value longer than its column, with a line break of the user's own inside it.
std::string LongValue(const std::string& tag) {
    std::string text = tag + "start";
    for (int i = 0; i < 30; ++i) text += " word" + std::to_string(i);
    return text + "\r\n" + tag + "next line " + std::string(120, 'x');
}

// Long values in every field of the application form, and in every line of the fax cover: each
// stays between its column and the next one's (or the page's edge), goes on at its own column
// after a line break typed in it, and runs on to further pages above their footers. Set
// TMM_GRAB_DIR to keep both printouts as PDF files.
TEST(LooksQt, LongValuesOfTheApplicationPrintoutAndTheFaxCoverStayInsideTheirColumnsAndPages) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const auto metrics = std::make_shared<qt::QtTextMetrics>();
    ScratchFolder install{"tmm-long-values-qt-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_GRAB_DIR");
    for (int run = 0; run < (keep ? 2 : 1); ++run) {
        ui::HeadlessBackend backend;
        backend.textMetrics = metrics;
        auto headless = std::make_shared<ui::HeadlessPrintDevice>();
        if (run == 0)
            backend.printDevice = headless;
        else
            backend.printDevice = std::make_shared<qt::QtPrintDevice>(fs::path(keep) / "long_values_form.pdf");
        Program program(backend, rt::InstallFolder(install.path()));
        State& s = program.state();
        FillStandardClass(s);
        for (int box = 1; box <= forms::kTextBoxCount; ++box)
            forms::FieldOfTextBox(s, box) = LongValue("B" + std::to_string(box) + "-");
        s.appForm.appFormPrecisionClass = "8";  // the runout lines too
        {
            auto device = run == 0 ? std::shared_ptr<ui::PrintDevice>(headless) : backend.printDevice;
            ui::Printer printer(device);
            printer.SetTextMetrics(metrics);
            forms::PrintApplicationForm(s, printer);
            printer.EndDoc();
        }
        if (run == 1) {
            // The fax cover into its own file.
            backend.printDevice = std::make_shared<qt::QtPrintDevice>(fs::path(keep) / "long_values_fax.pdf");
        }
        auto& fax = program.form<forms::Form28>();
        fax.Show();
        fax.Text1.SetText(LongValue("TO-"));
        fax.Text2.SetText(LongValue("RE-"));
        fax.Text3.SetText(LongValue("FAX-"));
        fax.Text4.SetText("3");
        fax.Text5.SetText("A short message.");
        s.user.userName = LongValue("NAME-");
        s.user.userPhone = std::string(200, '5');
        fax.Command1.Click();
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        if (run == 1) continue;

        ASSERT_EQ(headless->documents.size(), 2u);
        const ui::PrintDocument& form = headless->documents[0];
        EXPECT_GE(form.pages.size(), 2u);
        ExpectInsideThePages(form, *metrics);
        const auto formTexts = PrintedTexts(form);
        for (int box = 1; box <= forms::kTextBoxCount; ++box) {
            if (&forms::FieldOfTextBox(s, box) == &s.appForm.appFormQuantity) continue;  // not printed
            const std::string tag = "B" + std::to_string(box) + "-";
            SCOPED_TRACE(tag);
            // The value's first line begins at its column (after its label on the same item); the
            // line after the user's break begins there too, never under the headings.
            const double first = XOf(formTexts, tag + "start", false);
            const double next = XOf(formTexts, tag + "next", true);
            EXPECT_EQ(next, first);
            EXPECT_GT(next, 2000);
        }
        const ui::PrintDocument& cover = headless->documents[1];
        ExpectInsideThePages(cover, *metrics);
        const auto coverTexts = PrintedTexts(cover);
        for (const char* tag : {"TO-", "RE-", "FAX-", "NAME-"}) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(XOf(coverTexts, std::string(tag) + "next", true), XOf(coverTexts, std::string(tag) + "start", false));
        }
    }
}

// The right end of a printed text as the painter draws it on the printer (1200 dots an inch, the
// resolution the painter lays text out for, tabs included): the text alone, rendered at four twips
// a pixel, and its rightmost inked column.
double DrawnRight(ui::TextItem t) {
    constexpr double kTwipsPerPixel = 4;
    const double left = t.at.x;
    t.at = {0, 0};
    t.background.reset();
    ui::Canvas canvas(16000, 800, kTwipsPerPixel);
    canvas.Append(t);
    QImage image(4000, 200, QImage::Format_RGB32);
    image.setDotsPerMeterX(47244);  // 1200 dots an inch
    image.setDotsPerMeterY(47244);
    {
        QPainter p(&image);
        qt::PaintCanvas(p, canvas, 1 / kTwipsPerPixel);
    }
    const QRgb paper = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != paper) return left + (x + 1) * kTwipsPerPixel;
    return left;
}

// A value as one pasted from a spreadsheet brings: words marked "~n~" for field n, joined by
// blanks and tabs, with a typed line break (CR LF) halfway.
std::string PastedValue(int field) {
    std::string text;
    for (int i = 0; i < 24; ++i) {
        if (i == 12)
            text += "\r\n";
        else if (i > 0)
            text += i % 3 == 0 ? "\t" : " ";
        text += "~" + std::to_string(field) + "~" + std::to_string(i);
    }
    return text;
}

// The fields marked in a text ("~n~").
std::vector<int> FieldsIn(const std::string& text) {
    std::vector<int> fields;
    for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at + 1)) {
        const std::size_t end = text.find('~', at + 1);
        if (end == std::string::npos) break;
        const std::string number = text.substr(at + 1, end - at - 1);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
            const int field = std::stoi(number);
            if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
            at = end;
        }
    }
    return fields;
}

// Every piece of every marked value, measured as the painter draws it: it starts at its field's
// column (where the field's first piece starts), ends a blank left of the next item's column on
// its line (`next`: field to the field after it; else the page's edge) and inside the page; the
// lines of one value lie one line apart; and no text of a page overprints another. A field printed
// in two places (`twice`) is held to the page and the next column only.
void ExpectColumnsKept(const ui::PrintDocument& doc, const qt::QtTextMetrics& metrics, const std::map<int, int>& next,
                       const std::set<int>& twice = {}) {
    const auto texts = PrintedTexts(doc);
    std::vector<double> right;
    std::map<int, double> column;
    for (const PrintedText& t : texts) {
        right.push_back(DrawnRight(t.item));
        for (int field : FieldsIn(t.item.text)) column.try_emplace(field, t.item.at.x);
    }
    std::map<std::pair<int, std::size_t>, std::vector<double>> rows;  // field and page: its lines' y
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ui::TextItem& t = texts[i].item;
        SCOPED_TRACE("page " + std::to_string(texts[i].page) + ": " + t.text.substr(0, 60));
        EXPECT_GE(t.at.x, 0);
        EXPECT_LE(right[i], doc.setup.PrintableWidth());
        for (int field : FieldsIn(t.text)) {
            if (!twice.contains(field)) {
                EXPECT_GE(t.at.x, column[field] - 0.5) << "field " << field;
            }
            if (auto n = next.find(field); n != next.end()) {
                ASSERT_TRUE(column.contains(n->second)) << "field " << n->second << " not printed";
                EXPECT_LE(right[i], column[n->second] - metrics.Width(t.font, " ") + 4)
                    << "field " << field << " runs into field " << n->second;
            }
            if (!twice.contains(field)) rows[{field, texts[i].page}].push_back(t.at.y);
        }
        for (std::size_t j = 0; j < i; ++j) {
            const ui::TextItem& u = texts[j].item;
            if (texts[j].page != texts[i].page) continue;
            const bool acrossRows = t.at.y + metrics.LineHeight(t.font) <= u.at.y + 0.5 ||
                                    u.at.y + metrics.LineHeight(u.font) <= t.at.y + 0.5;
            const bool apart = right[i] <= u.at.x + 0.5 || right[j] <= t.at.x + 0.5;
            EXPECT_TRUE(acrossRows || apart) << "overprints \"" << u.text.substr(0, 60) << "\"";
        }
    }
    for (auto& [key, ys] : rows) {
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return std::abs(a - b) < 0.5; }), ys.end());
        const double line = metrics.LineHeight({"TIMES NEW ROMAN", key.first > 100 ? 12.0 : 10.0, false});
        for (std::size_t k = 1; k < ys.size(); ++k)
            EXPECT_NEAR(ys[k] - ys[k - 1], line, 0.5) << "field " << key.first << " page " << key.second;
    }
}

// Values holding tabs and typed line breaks in every field of the application form and the fax
// cover: each piece stays left of the next item's column with a blank between, inside the page,
// one line below the other, and overprints nothing. Set TMM_GRAB_DIR to keep both as PDF files.
TEST(LooksQt, PastedValuesKeepTheirColumnsAsDrawnOnTheApplicationPrintoutAndTheFaxCover) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const auto metrics = std::make_shared<qt::QtTextMetrics>();
    ScratchFolder install{"tmm-pasted-values-qt-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    const char* keep = std::getenv("TMM_GRAB_DIR");
    ui::HeadlessBackend backend;
    backend.textMetrics = metrics;
    auto headless = std::make_shared<ui::HeadlessPrintDevice>();
    backend.printDevice = headless;
    Program program(backend, rt::InstallFolder(install.path()));
    State& s = program.state();
    FillStandardClass(s);
    s.appForm.appFormPrecisionClass = "8";  // the runout lines too
    for (int box = 1; box <= forms::kTextBoxCount; ++box) forms::FieldOfTextBox(s, box) = PastedValue(box);
    const UserInfo& u = s.user;
    const ApplicationFormData& d = s.appForm;
    // The items that share a line of the form, in their order along it.
    const std::vector<std::vector<const std::string*>> lines = {
        {&u.userName, &u.userJobTitle},
        {&u.userCompanyName, &u.userPhone},
        {&u.userAddressLine1, &u.userFax},
        {&d.appFormStaticRadialLoad, &d.appFormDynamicRadialLoad},
        {&d.appFormStaticThrustLoad, &d.appFormDynamicThrustLoad},
        {&d.appFormStaticMomentLoad, &d.appFormDynamicMomentLoad},
        {&d.appFormMaxRpm, &d.appFormMinRpm},
        {&d.appFormOscillationAngle, &d.appFormOscillationFreq},
        {&d.appFormRadialRunoutInner, &d.appFormRadialRunoutOuter},
        {&d.appFormAxialRunoutInner, &d.appFormAxialRunoutOuter},
        {&d.appFormRadialPlay, &d.appFormAxialPlay},
        {&d.appFormMinLifeHours, &d.appFormAvgLifeHours},
        {&d.appFormOperatingTemp, &d.appFormMinTemp, &d.appFormMaxTemp},
        {&d.appFormPreferredBore, &d.appFormPreferredOd, &d.appFormPreferredWidth},
        {&d.appFormEnvelopeMinBore, &d.appFormEnvelopeMaxOd, &d.appFormEnvelopeMaxWidth},
        {&d.appFormShaftMaterial, &d.appFormHousingMaterial},
    };
    std::map<int, int> next;
    auto boxOf = [&](const std::string* field) {
        for (int box = 1; box <= forms::kTextBoxCount; ++box)
            if (&forms::FieldOfTextBox(s, box) == field) return box;
        return 0;
    };
    for (const auto& line : lines)
        for (std::size_t i = 0; i + 1 < line.size(); ++i) next[boxOf(line[i])] = boxOf(line[i + 1]);
    {
        ui::Printer printer(headless);
        printer.SetTextMetrics(metrics);
        forms::PrintApplicationForm(s, printer);
        printer.EndDoc();
    }
    auto& fax = program.form<forms::Form28>();
    fax.Show();
    fax.Text1.SetText(PastedValue(101));
    fax.Text2.SetText(PastedValue(102));
    fax.Text3.SetText(PastedValue(103));
    fax.Text4.SetText("~104~three\tpages");
    fax.Text5.SetText(PastedValue(105));
    s.user.userName = PastedValue(106);
    s.user.userPhone = PastedValue(107);
    fax.Command1.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    ASSERT_EQ(headless->documents.size(), 2u);
    {
        SCOPED_TRACE("application form");
        ExpectColumnsKept(headless->documents[0], *metrics, next);
        // The job title, "Phone " and "Fax " start at one column, whatever the values before them.
        std::map<int, double> x;
        for (const PrintedText& t : PrintedTexts(headless->documents[0]))
            for (int field : FieldsIn(t.item.text)) x.try_emplace(field, t.item.at.x);
        EXPECT_EQ(x[boxOf(&u.userPhone)], x[boxOf(&u.userJobTitle)]);
        EXPECT_EQ(x[boxOf(&u.userFax)], x[boxOf(&u.userJobTitle)]);
    }
    {
        SCOPED_TRACE("fax cover");
        ExpectColumnsKept(headless->documents[1], *metrics, {}, {106});  // the name: From, and "call ..."
    }
    if (keep) {
        for (std::size_t i = 0; i < 2; ++i) {
            qt::QtPrintDevice pdf(fs::path(keep) / (i == 0 ? "pasted_values_form.pdf" : "pasted_values_fax.pdf"));
            pdf.Print(headless->documents[i]);
        }
    }
}

// The sender's Phone and Fax labels stay on the lines of the company and the first address line,
// at the job title's column, whatever the values printed before them: short ones, and ones that
// reach past that column (which wrap before it rather than push the labels a line down).
TEST(LooksQt, PhoneAndFaxKeepTheLinesOfTheCompanyAndTheAddressAtTheJobTitlesColumn) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const auto metrics = std::make_shared<qt::QtTextMetrics>();
    ScratchFolder install{"tmm-phone-fax-qt-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    struct Sender {
        const char* name;
        const char* title;
        const char* company;
        const char* address;
    };
    const Sender senders[] = {
        {"John Smith", "Design Engineer", "Acme Gear Works", "12 Main Street"},
        {"Maximilian Alexander Worthington-Smythe of the Northern Division", "Principal Design Engineer",
         "International Consolidated Precision Bearings and Gears Incorporated of Brackenford",
         "12345 Very Long Industrial Park Boulevard, Building 7, Suite 400"},
        {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", "Eng", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
         "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH"},
    };
    for (const Sender& sender : senders) {
        SCOPED_TRACE(sender.company);
        ui::HeadlessBackend backend;
        backend.textMetrics = metrics;
        auto headless = std::make_shared<ui::HeadlessPrintDevice>();
        backend.printDevice = headless;
        Program program(backend, rt::InstallFolder(install.path()));
        State& s = program.state();
        FillStandardClass(s);
        s.user.userName = sender.name;
        s.user.userJobTitle = sender.title;
        s.user.userCompanyName = sender.company;
        s.user.userAddressLine1 = sender.address;
        s.user.userAddressLine2 = "Springfield";
        s.user.userPhone = "555-123-4567";
        s.user.userFax = "555-123-4568";
        {
            ui::Printer printer(headless);
            printer.SetTextMetrics(metrics);
            forms::PrintApplicationForm(s, printer);
            printer.EndDoc();
        }
        ASSERT_EQ(headless->documents.size(), 1u);
        // Where the first piece of a value starts (a value may wrap: its first line is a prefix).
        auto first = [&](const std::string& value) -> std::optional<ui::PointF> {
            for (const PrintedText& t : PrintedTexts(headless->documents[0]))
                if (!t.item.text.empty() && value.starts_with(t.item.text)) return t.item.at;
            return std::nullopt;
        };
        const auto name = first(sender.name), title = first(sender.title), company = first(sender.company),
                   address = first(sender.address), phone = first("Phone 555-123-4567"),
                   fax = first("Fax 555-123-4568");
        ASSERT_TRUE(name && title && company && address && phone && fax);
        EXPECT_EQ(title->y, name->y);
        EXPECT_EQ(phone->y, company->y);
        EXPECT_EQ(fax->y, address->y);
        EXPECT_EQ(phone->x, title->x);
        EXPECT_EQ(fax->x, title->x);
        EXPECT_GT(phone->x, company->x);
    }
}

TEST(LooksQt, TheDemonstrationPicturesNameTheClearanceAndTheOffset) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    auto red = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 110; };
    auto navy = [](QRgb c) { return qBlue(c) > 100 && qRed(c) < 80 && qGreen(c) < 110; };
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(k);
        const fs::path file = fs::path(TMM_CONTENT_DIR) / "bkground" / ("C" + std::to_string(k) + ".BMP");
        const QImage image(QString::fromStdString(file.string()));
        ASSERT_FALSE(image.isNull());
        // "OFFSET ..." along the bottom left, "DIAMETRAL CLEARANCE ..." along the top.
        EXPECT_GT(Count(image, QRect(0, image.height() - 12, 100, 12), red), 60);
        EXPECT_GT(Count(image, QRect(0, 0, 110, 12), navy), 120);
    }
}

}  // namespace
}  // namespace tmm::testing
