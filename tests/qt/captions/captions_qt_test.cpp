// Every window on the Qt backend, in US and metric units, for a single bearing and a duplex set:
// no visible caption (label, button, frame, option, check box) is cut by its control, by the frame
// or window it lies in, or covered where a frame draws its own caption and border, measured with
// the widget's own font and word wrap; and every window fits the screen with a title bar, or
// scrolls so that each of its buttons can be reached. The program always runs on the offscreen
// platform with a 1024 x 600 screen, whatever display the other Qt tests are given.
// Set TMM_CAPTION_GRABS to a folder to keep every window checked as a PNG file for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "catalogue/screens/form9_part_number_entry.h"
#include "catalogue/screens/processor_screens.h"
#include "clearance/screens/form18_axial_clearance.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "forms/screens/form10_application_form.h"
#include "forms/screens/form28_fax_cover.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "preload/screens/form23_preload_torque.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form25_graph_adjustment.h"
#include "preload/screens/form26_deflection_graph.h"
#include "qt/qt_backend.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "ui/tab_control.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form13_list_sort.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form15_search_results.h"
#include "selection/screens/form16_style_selection.h"
#include "shared/unit_settings.h"
#include "shell/screens/form11_user_information.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form20_help_page.h"
#include "shell/screens/form22_help_index.h"
#include "shell/screens/form29_picture_gallery.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form4_about_box.h"
#include "shell/screens/form6_units_dialog.h"
#include "shell/screens/form7_product_page.h"
#include "shell/screens/bearing_types_menu.h"
#include "shell/screens/main_menu_information.h"
#include "shell/screens/start.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// What a window manager adds to a window: a title bar and thin borders.
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;

QString Plain(QString caption) {
    // "&&" shows one ampersand; a single "&" marks the access key and takes no room.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// The lines a text breaks into at `width` (wrap) or at its own line breaks only.
QStringList Lines(const QString& text, const QFont& font, int width, bool wrap) {
    if (!wrap) return text.split(QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// Why a text of these lines, laid out from the top of `room` in `font`, is not wholly seen there
// (the glyphs' own ink counts: the last line's descent where its letters reach down), or "".
std::string Cut(const QStringList& lines, const QFont& font, const QRect& room, bool wordBreaks) {
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
    if (widest > room.width())
        return "needs " + std::to_string(widest) + " px of width, has " + std::to_string(room.width());
    const QString last = lines.isEmpty() ? QString() : lines.back();
    const QRect ink = fm.tightBoundingRect(last.isEmpty() ? QStringLiteral("x") : last);
    const int height = static_cast<int>(lines.size() - 1) * fm.lineSpacing() + fm.ascent() + std::max(0, ink.bottom());
    if (height > room.height())
        return "needs " + std::to_string(height) + " px of height, has " + std::to_string(room.height());
    if (wordBreaks)
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (!lines[i].isEmpty() && !lines[i].back().isSpace() && !lines[i + 1].isEmpty() &&
                !lines[i + 1].front().isSpace() && lines[i].back() != QLatin1Char('\n'))
                return "breaks a word: \"" + lines[i].toStdString() + "\" / \"" + lines[i + 1].toStdString() + "\"";
    return {};
}

// Whether `w` is a window's client area, the widget a scrolling window scrolls.
bool IsClientArea(const QWidget* w) {
    const QWidget* viewport = w->parentWidget();
    auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == w;
}

// The part of `w`'s rectangle, in its own coordinates, that its ancestors up to the window show,
// or up to the client area only: what a window shows once scrolled to it.
QRect Shown(const QWidget* w, bool scrolledTo = false) {
    QRect r = w->rect();
    QPoint offset(0, 0);
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (scrolledTo && IsClientArea(p)) break;
        offset += p->pos();
        r &= p->parentWidget()->rect().translated(-offset);
    }
    return r;
}

struct Finding {
    std::string where, why;
};

// The text controls of one window whose captions are cut or covered.
void CheckCaptions(const ui::Form& form, std::vector<Finding>& out) {
    QWidget* window = qt::FormWindow(form);
    if (!window || !window->isVisible()) return;
    for (const ui::Control* c : form.controls()) {
        QWidget* w = qt::ControlWidget(*c);
        if (!w || !w->isVisibleTo(window)) continue;
        const std::string where = form.Name() + "." + c->Name();
        const QRect shown = Shown(w, true);
        auto report = [&](const QRect& textRect, const std::string& why) {
            // Text the window does not show at all is out of sight on purpose; text it shows in
            // part is cut.
            const QRect seen = textRect & shown;
            if (seen.isEmpty()) return;
            if (seen != textRect)
                out.push_back({where, "cut by its frame or window's edge"});
            else if (!why.empty())
                out.push_back({where, why});
        };
        if (auto* label = qobject_cast<QLabel*>(w); label && c->kind() == ui::ControlKind::Label) {
            const QString text = label->text();
            if (text.trimmed().isEmpty()) continue;
            const QRect room = label->contentsRect();
            const QStringList lines = Lines(text, label->font(), room.width(), label->wordWrap());
            report(room, Cut(lines, label->font(), room, label->wordWrap()));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QString text = Plain(button->text());
            if (text.trimmed().isEmpty()) continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            report(room, Cut(text.split(QLatin1Char('\n')), button->font(), room, false));
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            const QString text = Plain(b->text());
            if (text.trimmed().isEmpty()) continue;
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
            const QRect room = b->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
            report(room, Cut({text}, b->font(), room, false));
        } else if (c->kind() == ui::ControlKind::Image && static_cast<const ui::Image*>(c)->BorderStyle() == 1) {
            // A framed picture (a chosen one): no control stacked above it covers its border.
            const QRect r = w->geometry();
            const QRect edges[] = {{r.left(), r.top(), r.width(), 1}, {r.left(), r.bottom(), r.width(), 1},
                                   {r.left(), r.top(), 1, r.height()}, {r.right(), r.top(), 1, r.height()}};
            const QObjectList siblings = w->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings[i]);
                if (!above || !above->isVisibleTo(window)) continue;
                for (const QRect& edge : edges)
                    if (above->geometry().intersects(edge)) {
                        out.push_back({where, above->objectName().toStdString() + " covers its border"});
                        break;
                    }
            }
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            const QString title = Plain(frame->title());
            if (title.trimmed().isEmpty()) continue;
            const QFontMetrics fm(frame->font());
            // The caption sits at the frame's top left, a little in from its border.
            const QRect caption(6, 0, fm.horizontalAdvance(title) + 4 + 4, fm.height());
            report(caption, caption.right() >= frame->width() ? "caption wider than its frame" : "");
            const int borderY = fm.height() / 2;
            for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisibleTo(window) || child->geometry().isEmpty()) continue;
                const std::string name = child->objectName().toStdString();
                if (child->geometry().intersects(caption))
                    out.push_back({where, name + " covers the frame's caption"});
                else if (child->geometry().top() <= borderY && child->geometry().bottom() >= borderY)
                    out.push_back({where, name + " covers the frame's top border"});
            }
        }
    }
}

// Whether the window fits the screen with a title bar and borders, and each of its buttons can be
// brought into view (scrolled to, where the window scrolls).
void CheckFit(const ui::Form& form, std::vector<Finding>& out) {
    QWidget* window = qt::FormWindow(form);
    if (!window || !window->isVisible()) return;
    const QRect screen = window->screen()->availableGeometry();
    const QRect outer(window->x(), window->y(), window->width() + 2 * kBorder, window->height() + kTitleBar + kBorder);
    if (!screen.contains(outer))
        out.push_back({form.Name(), "window " + std::to_string(outer.width()) + "x" + std::to_string(outer.height()) +
                                        " at " + std::to_string(outer.x()) + "," + std::to_string(outer.y()) +
                                        " does not fit the screen"});
    for (const ui::Control* c : form.controls()) {
        if (c->kind() != ui::ControlKind::CommandButton) continue;
        QWidget* b = qt::ControlWidget(*c);
        // A button placed outside the client area is out of the user's sight on purpose.
        if (!b || !b->isVisibleTo(window) || Shown(b, true).isEmpty()) continue;
        for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(b, 0, 0);
        if (Shown(b) != b->rect()) out.push_back({form.Name() + "." + c->Name(), "button out of reach"});
    }
}

// Every control the Tab key stops at can be seen (once scrolled to, where the window scrolls):
// the keyboard's focus never goes where the user cannot follow it. A control on a tab that is not
// selected counts as seen: reaching it selects its tab.
void CheckTabStops(const ui::Form& form, std::vector<Finding>& out) {
    QWidget* window = qt::FormWindow(form);
    if (!window || !window->isVisible()) return;
    auto onHiddenTab = [](const ui::Control& c) {
        for (const ui::Control* x = c.container(); x; x = x->container())
            if (dynamic_cast<const ui::TabPage*>(x) && !x->Visible()) return true;
        return false;
    };
    const ui::Control* first = form.NextTabStop(nullptr, true);
    const ui::Control* c = first;
    for (std::size_t n = 0; c && n < form.controls().size(); ++n) {
        QWidget* w = qt::ControlWidget(*c);
        if (!onHiddenTab(*c) && (!w || !w->isVisibleTo(window) || Shown(w, true).isEmpty()))
            out.push_back({form.Name() + "." + c->Name(), "a Tab stop out of sight"});
        c = form.NextTabStop(c, true);
        if (c == first) break;
    }
}

struct Case {
    const char* name;
    const char* partNumber;
    const char* units;
    bool deflectionConstants;  // the switch that makes the deflection window tall
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CaptionsQt : public ::testing::TestWithParam<Case> {};

TEST_P(CaptionsQt, NoWindowCutsACaptionAndEveryWindowFitsASmallScreen) {
    const Case setup = GetParam();
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->availableGeometry().size(), QSize(1024, 600)) << "the test program's screen";
    ScratchFolder install{"tmm-captions-"};
    fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
    install.Write("Extras.txt", std::string("TEMPFITS\r\nALTQUIST\r\nFAX COVER\r\n") +
                                    (setup.deflectionConstants ? "DEFLECTION\r\n" : ""));
    const char* keep = std::getenv("TMM_CAPTION_GRABS");
    const fs::path grabs = keep ? fs::path(keep) / setup.name : fs::path();
    if (keep) fs::create_directories(grabs);

    // Message boxes are answered (closed) and kept, to be compared with the ones the walk causes.
    std::vector<std::string> boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                box->reject();
            }
    });
    closer.start(20);

    qt::QtBackend backend;
    Program program(backend, rt::InstallFolder(install.path()));
    State& s = program.state();
    std::vector<Finding> findings;
    std::set<std::string> checked;
    auto check = [&] {
        QApplication::processEvents();
        for (ui::Form* f : program.VisibleForms()) {
            CheckCaptions(*f, findings);
            CheckFit(*f, findings);
            CheckTabStops(*f, findings);
            checked.insert(f->Name());
            if (keep) qt::GrabForm(*f).save(QString::fromStdString((grabs / (f->Name() + ".png")).string()));
        }
    };
    auto step = [&](const std::function<void()>& action) {
        program.Dispatch(action);
        check();
    };

    StartProgram(program);
    check();
    step([&] { program.form<shell::Form1>().Command2.Click(); });
    step([&] { program.form<shell::Form2>().Command1.Click(); });
    step([&] { program.form<shell::Form1>().Command1.Click(); });
    step([&] { program.form<shell::Form4>().Show(); });
    step([&] { program.form<shell::Form4>().Hide(); });
    step([&] { program.form<shell::Form6>().Show(); });
    step([&] { program.form<shell::Form11>().Show(); });
    step([&] { shell::ShowHelpIndex(program); });
    step([&] { program.form<shell::Form22>().Hide(); });
    step([&] { shell::ShowPictureGallery(program); });
    step([&] { program.form<shell::Form29>().Hide(); });
    step([&] { shell::BearingTypesItem_Click(program, shell::BearingTypeProducts().front()); });
    step([&] { program.form<shell::Form7>().Hide(); });

    // The bearing, in the setup's units.
    ApplyUnitSystem(s.units, setup.units);
    s.units.unitSystem = setup.units;
    s.bearing.partNumber = setup.partNumber;
    step([&] {
        catalogue::ProcessorScreens ui(program);
        catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    });
    step([&] { program.form<catalogue::Form9>().Show(); });
    step([&] { program.form<catalogue::Form9>().Hide(); });
    step([&] { report::ShowDataSheetViewer(program); });
    step([&] { program.form<report::Form17>().Hide(); });

    // Load-life results and their analyses.
    s.extras.showBallLoadPlot = s.extras.showLubeFilmCheck = -1;
    s.extras.showContactStress = s.extras.showInternalDetails = -1;
    const bool metric = std::string(setup.units) == "METRIC";
    s.loads.radialLoad = metric ? 1300 : 300;
    s.loads.radialLoadLbf = 300;
    s.loads.axialLoad = metric ? 900 : 200;
    s.loads.axialLoadLbf = 200;
    s.loads.momentLoad = metric ? 11 : 100;
    s.loads.momentLoadInLbf = 100;
    s.loads.speedRpm = 1500;
    s.loads.hasLoadCase = -1;
    step([&] { loadlife::ShowLoadLifeResults(program); });
    auto& life = program.form<loadlife::Form19>();
    step([&] { life.Command5.Click(); });
    step([&] { program.form<loadlife::pivorixballloads>().Command1.Click(); });
    step([&] { life.Command6.Click(); });
    step([&] { program.form<loadlife::Form27>().Command2.Click(); });
    step([&] { program.form<loadlife::Form27>().Command1.Click(); });
    step([&] { life.Command7.Click(); });
    step([&] { program.form<loadlife::form30>().Command2.Click(); });
    step([&] { life.Command8.Click(); });
    step([&] { program.form<DataForm>().Command1.Click(); });
    step([&] { program.form<pivorixform>().Hide(); });
    step([&] { program.form<DataForm>().Hide(); });
    step([&] { life.Hide(); });
    // A run that gives no result: the window states why, at length, in the place of the results.
    const LoadCase given = s.loads;
    step([&] {
        s.loads.radialLoad = metric ? 4.448222e13f : 1e13f;
        s.loads.radialLoadLbf = 1e13f;
        s.loads.axialLoad = s.loads.momentLoad = 0;
        s.loads.axialLoadLbf = s.loads.momentLoadInLbf = 0;
        loadlife::ShowLoadLifeResults(program);
    });
    EXPECT_FALSE(life.HasResult());
    step([&] { life.Hide(); });
    s.loads = given;

    // Preload torque, deflection and its graph with the adjustment dialog.
    step([&] { program.form<preload::Form23>().Show(); });
    step([&] { program.form<preload::Form23>().Hide(); });
    auto& deflection = program.form<preload::Form24>();
    step([&] { deflection.Show(); });
    step([&] {
        deflection.Combo2.UserSelect(2);
        deflection.Command3.Click();
    });
    step([&] { deflection.Picture1.Click(); });
    step([&] { program.form<preload::Form26>().Command3.Click(); });
    step([&] { program.form<preload::Form25>().Hide(); });
    step([&] { program.form<preload::Form26>().Hide(); });
    step([&] { deflection.Hide(); });

    // Axial clearance, thermal fits, the application form and the fax cover.
    step([&] { program.form<clearance::Form18>().Show(); });
    step([&] { program.form<clearance::Form18>().Option2.Click(); });
    step([&] { program.form<clearance::Form18>().Command6.Click(); });
    step([&] { program.form<clearance::Form18>().Hide(); });
    step([&] { program.form<clearance::Form31>().Show(); });
    step([&] { program.form<clearance::Form31>().Command1.Click(); });
    step([&] { program.form<clearance::Form31>().Hide(); });
    step([&] { program.form<forms::Form10>().Show(); });
    step([&] { program.form<forms::Form10>().Hide(); });
    step([&] { program.form<forms::Form28>().Show(); });
    step([&] { program.form<forms::Form28>().Hide(); });

    // The selection wizard's screens (last: they change the bearing and the loads).
    for (ui::Form* f : std::initializer_list<ui::Form*>{
             &program.form<selection::Form16>(), &program.form<selection::Form12>(),
             &program.form<selection::Form14>(), &program.form<selection::Form15>(),
             &program.form<selection::Form13>()}) {
        step([f] { f->Show(); });
        step([f] { f->Hide(); });
    }
    // Each style chosen in turn: its description under the pictures, the chosen picture framed.
    auto& styles = program.form<selection::Form16>();
    step([&] { styles.Show(); });
    for (ui::Image* picture : {&styles.Image1, &styles.Image2, &styles.Image3, &styles.Image4, &styles.Image5,
                               &styles.Image6})
        step([picture] { picture->Click(); });
    step([&] { styles.Hide(); });

    // A chosen set with spacers: its note in the chosen bearing's frame.
    auto& results = program.form<selection::Form15>();
    step([&] {
        results.Show();
        s.style.styleTitle = "BACK-TO-BACK SET WITH SPACERS";
        s.search.conditions.styleTitle = s.style.styleTitle;  // as the search keeps it
        auto& row = s.search.searchResults[1];
        row[1] = "K02008BR0A W/ 0.5701 spacers";
        row[5] = "2.0000";
        row[6] = "2.5000";
        row[7] = "0.2500";
        s.search.resultRowCount = 2;
        results.Combo1.Clear();
        results.Combo1.AddItem(row[1]);
        results.Combo1.UserSelect(0);
    });
    EXPECT_TRUE(results.Label14.Visible());
    step([&] { results.Hide(); });
    for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form6", "Form11", "Form22", "Form29", "Form7",
                             "Form9", "Form16", "Form12", "Form14", "Form15", "Form13", "Form17", "Form19",
                             "pivorixballloads", "Form27", "form30", "DataForm", "pivorixform", "Form23", "Form24",
                             "Form26", "Form25", "Form18", "Form31", "Form10", "Form28"})
        EXPECT_TRUE(checked.count(name)) << name << " was never shown";
    std::set<std::string> seen;
    for (const Finding& f : findings)
        if (seen.insert(f.where + ": " + f.why).second) ADD_FAILURE() << f.where << ": " << f.why;
    // The results screen searches each time it opens: first before any style is chosen, then with
    // the sizes left at their start, which no bearing fits. Any other box (an error on the way)
    // fails the walk.
    EXPECT_EQ(boxes,
              (std::vector<std::string>{
                  "Load-Life Calculation: The ball loads of this bearing could not be solved for this load "
                  "case (the loads are too large for the bearing: it would not last one revolution). Please "
                  "check the loads and try again.",
                  "Missing Style: Please choose a bearing style first",
                  "SEARCH PARAMETERS OUTSIDE OF SIZE RANGE: SORRY, NO BEARINGS WERE FOUND WHICH MET THE "
                  "SIZE REQUIREMENTS"}));
}

INSTANTIATE_TEST_SUITE_P(Setups, CaptionsQt,
                         ::testing::Values(Case{"single_us", "K10013XP0", "US", false},
                                           Case{"single_metric", "K10013XP0", "METRIC", true},
                                           Case{"duplex_us", "K10013BR0M", "US", true},
                                           Case{"duplex_metric", "K10013BR0M", "METRIC", false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tmm::testing
