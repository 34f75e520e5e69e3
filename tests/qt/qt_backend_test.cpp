// The Qt backend on the offscreen platform: every control gets its widget, the widgets follow the
// controls, and what a user does to a widget reaches the control's events.
#include "qt/qt_backend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qt/qt_support.h"
#include "runtime/numbers.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/file_list_box.h"
#include "ui/flex_grid.h"
#include "ui/picture_box.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

class AllControlsForm : public ui::Form {
public:
    explicit AllControlsForm(ui::App& a) : ui::Form(a, "AllControls") {
        SetCaption("Every control");
        Move(0, 0, 6000, 4500);
        Label1.SetCaption("Part Number");
        Label1.Move(120, 120, 1500, 300);
        Text1.Move(1800, 120, 2000, 300);
        Text1.OnChange = [this] { ++changes; };
        Text1.OnKeyPress = [](int& ascii) {
            if (ascii >= 'a' && ascii <= 'z') ascii -= 32;
        };
        Command1.SetCaption("&Next");
        Command1.Move(120, 600, 1200, 400);
        Command1.OnClick = [this] { ++clicks; };
        Frame1.SetCaption("Units");
        Frame1.Move(120, 1200, 2400, 1200);
        Option1.SetCaption("US");
        Option1.Move(120, 300, 1500, 300);
        Option2.SetCaption("Metric");
        Option2.Move(120, 700, 1500, 300);
        Check1.SetCaption("Print");
        Check1.Move(2700, 1200, 1500, 300);
        Image1.Move(2700, 1700, 600, 600);
        RichTextBox1.Move(120, 2600, 5000, 1200);
        Combo1.Move(3600, 600, 1800, 300);
        Combo1.AddItem("One");
        Combo1.AddItem("Two");
        Line1.SetPoints(120, 4000, 5000, 4000);
        Shape1.Move(5200, 2600, 600, 600);
        Shape1.SetShapeType(3);
        Label2.SetAutoSize(true);
        Label2.Move(3600, 1200, 100, 100);
        Label2.SetCaption("Sized to its text");
    }
    ui::Label Label1{*this, "Label1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::CommandButton Command1{*this, "Command1"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::OptionButton Option1{Frame1, "Option1"};
    ui::OptionButton Option2{Frame1, "Option2"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::Image Image1{*this, "Image1"};
    ui::RichTextBox RichTextBox1{*this, "RichTextBox1"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Timer Timer1{*this, "Timer1"};
    ui::Line Line1{*this, "Line1"};
    ui::Shape Shape1{*this, "Shape1"};
    ui::Label Label2{*this, "Label2"};
    ui::Menu File{*this, "File", "&File"};
    ui::Menu Exit{File, "Exit", "E&xit"};
    int changes = 0;
    int clicks = 0;
    int queries = 0;
    bool cancelClose = false;

protected:
    void Form_QueryUnload(int& cancel, int) override {
        ++queries;
        if (cancelClose) cancel = 1;
    }
};

void SendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

// Qt sets the C library's locale from the environment when the application starts: with a
// decimal-comma locale "1.5" would read as 1 and 2.25 print as "2,25". The backend sets the numeric
// part back. A comma locale is made for the test (skipped where the locale sources are missing).
TEST(QtBackendLocale, NumbersKeepTheirPointUnderADecimalCommaLocale) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tmm_locale_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
    const std::string make = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    const int made = std::system(make.c_str());
    setenv("LOCPATH", dir.c_str(), 1);
    const bool comma = made == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    if (!comma) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no decimal-comma locale could be made here";
    }
    // What the application's start leaves behind (the drawing-log reader reads with strtod).
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.0);

    { QtBackend backend; }
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
    EXPECT_EQ(rt::Val("+1.5"), 1.5);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 2.25);
    EXPECT_STREQ(text, "2.25");
    std::setlocale(LC_NUMERIC, "C");
    std::filesystem::remove_all(dir);
}

class QtBackendTest : public ::testing::Test {
protected:
    QtBackend backend;
    ui::App app{backend};
};

TEST_F(QtBackendTest, AFormWithEveryControlOpensAndGrabs) {
    auto& f = app.form<AllControlsForm>();
    f.Show();
    QWidget* window = FormWindow(f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Every control");
    auto* label = qobject_cast<QLabel*>(ControlWidget(f.Label1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Part Number");
    EXPECT_EQ(label->geometry(), QRect(8, 8, 100, 20));  // twips / 15
    for (ui::Control* c : f.controls()) {
        if (c->kind() == ui::ControlKind::Timer || c->kind() == ui::ControlKind::Menu) continue;
        EXPECT_NE(ControlWidget(*c), nullptr) << static_cast<int>(c->kind());
    }
    QImage img = GrabForm(f);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 400);
    EXPECT_GE(img.height(), 300);
    auto dir = std::filesystem::temp_directory_path() / "tmm_qt_grab_test";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(img.save(QString::fromStdString((dir / "form.png").string())));
    std::filesystem::remove_all(dir);
    EXPECT_GT(f.Label2.Width(), 600);  // auto-sized: the width of its text
    f.Hide();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(QtBackendTest, PicturesOfEveryShippedKindLoad) {
    auto formats = QImageReader::supportedImageFormats();
    for (const char* f : {"bmp", "jpg", "png", "gif", "ico"}) EXPECT_TRUE(formats.contains(f)) << f;
    // The shipped logo is a metafile: the layer's player draws it for an image control.
    ui::Picture logo = ui::LoadPicture(std::filesystem::path(TMM_CONTENT_DIR) / "pictures" / "VELMAR485.wmf");
    ASSERT_FALSE(logo.IsEmpty());
    QImage img = LoadImage(logo);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), logo.widthPx);
    bool drawn = false;
    for (int y = 0; y < img.height() && !drawn; ++y)
        for (int x = 0; x < img.width() && !drawn; ++x) drawn = img.pixelColor(x, y) != img.pixelColor(0, 0);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(LoadImage(ui::Picture{}).isNull());
}

TEST_F(QtBackendTest, TypingIntoTheWidgetReachesTheControl) {
    auto& f = app.form<AllControlsForm>();
    f.Show();
    auto* edit = qobject_cast<QLineEdit*>(ControlWidget(f.Text1));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    SendKey(edit, Qt::Key_A, "a");  // the KeyPress handler makes it upper case
    SendKey(edit, Qt::Key_8, "8");
    EXPECT_EQ(f.Text1.Text(), "A8");
    EXPECT_EQ(edit->text(), "A8");
    EXPECT_EQ(f.changes, 2);
    SendKey(edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(f.Text1.Text(), "A");
    f.Text1.SetText("from code");  // and back: the widget follows the control
    EXPECT_EQ(edit->text(), "from code");
    EXPECT_EQ(f.changes, 4);
}

class ListsForm : public ui::Form {
public:
    explicit ListsForm(ui::App& a) : ui::Form(a, "Lists") {
        Combo1.SetStyle(2);
        for (const char* s : {"C", "X", "B"}) {
            Combo1.AddItem(s);
            List1.AddItem(s);
        }
        Notes.SetMultiLine(true);
        Notes.Move(0, 1500, 3000, 900);
        Combo1.OnClick = [this] { picked += "combo " + Combo1.Text() + ";"; };
        List1.OnClick = [this] { picked += "list " + List1.Text() + ";"; };
    }
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::ListBox List1{*this, "List1"};
    ui::TextBox Notes{*this, "Notes"};
    std::string picked;
};

TEST_F(QtBackendTest, ListsAndManyLinedTextFollowBothWays) {
    auto& f = app.form<ListsForm>();
    f.Show();
    auto* combo = qobject_cast<QComboBox*>(ControlWidget(f.Combo1));
    auto* list = qobject_cast<QListWidget*>(ControlWidget(f.List1));
    auto* notes = qobject_cast<QPlainTextEdit*>(ControlWidget(f.Notes));
    ASSERT_TRUE(combo && list && notes);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_FALSE(combo->isEditable());
    f.Combo1.SetListIndex(1);  // code: the widget follows
    EXPECT_EQ(combo->currentText(), "X");
    list->setCurrentRow(2);  // the user: the control follows and clicks
    EXPECT_EQ(f.List1.ListIndex(), 2);
    EXPECT_EQ(f.picked, "combo X;list B;");
    notes->setFocus();
    SendKey(notes, Qt::Key_A, "a");
    SendKey(notes, Qt::Key_Return, "\r");
    SendKey(notes, Qt::Key_B, "b");
    EXPECT_EQ(f.Notes.Text(), "a\r\nb");  // lines end with CR LF in the text
    f.Notes.SetText("one\r\ntwo");
    EXPECT_EQ(notes->toPlainText(), "one\ntwo");
}

TEST_F(QtBackendTest, ClicksReachTheControls) {
    auto& f = app.form<AllControlsForm>();
    f.Show();
    qobject_cast<QPushButton*>(ControlWidget(f.Command1))->click();
    EXPECT_EQ(f.clicks, 1);
    auto* radio = qobject_cast<QRadioButton*>(ControlWidget(f.Option2));
    radio->click();
    EXPECT_TRUE(f.Option2.Value());
    f.Option1.SetValue(true);
    EXPECT_FALSE(radio->isChecked());
    qobject_cast<QCheckBox*>(ControlWidget(f.Check1))->click();
    EXPECT_EQ(f.Check1.Value(), ui::Checked);
    f.Command1.SetEnabled(false);
    EXPECT_FALSE(ControlWidget(f.Command1)->isEnabled());
}

TEST_F(QtBackendTest, TheCloseBoxAsksTheForm) {
    auto& f = app.form<AllControlsForm>();
    f.cancelClose = true;
    f.Show();
    FormWindow(f)->close();
    EXPECT_EQ(f.queries, 1);
    EXPECT_TRUE(app.IsLoaded<AllControlsForm>());
    f.cancelClose = false;
    FormWindow(f)->close();
    EXPECT_FALSE(app.IsLoaded<AllControlsForm>());
    QCoreApplication::processEvents();
}

TEST_F(QtBackendTest, RichTextIsShownFromTheModel) {
    auto& f = app.form<AllControlsForm>();
    ui::RichTextDocument d;
    ui::RichTextRun bold{"Warranty", "Arial", 14, true};
    ui::RichTextRun plain{" text"};
    d.paragraphs.push_back({{bold, plain}, ui::ParagraphAlignment::Center});
    d.paragraphs.push_back({{{"second"}}});
    f.RichTextBox1.SetDocument(d);
    auto* edit = qobject_cast<QTextEdit*>(ControlWidget(f.RichTextBox1));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->toPlainText(), "Warranty text\nsecond");
    QTextCursor cur(edit->document());
    cur.setPosition(1);
    EXPECT_TRUE(cur.charFormat().font().bold());
    EXPECT_EQ(cur.charFormat().fontFamilies().toStringList().value(0), "Liberation Sans");
    EXPECT_EQ(cur.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(QtBackendTest, MessageBoxAnswersAndTimerTicks) {
    auto& f = app.form<AllControlsForm>();
    f.Show();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                box->button(QMessageBox::No)->click();
            }
        }
    });
    EXPECT_EQ(app.MsgBox("Do you know the Part Number", ui::YesNoCancel, "Program Help"), ui::vbNo);
    int ticks = 0;
    f.Timer1.OnTimer = [&] {
        if (++ticks == 2) f.Timer1.SetEnabled(false);
    };
    f.Timer1.SetInterval(5);
    QElapsedTimer clock;
    clock.start();
    while (ticks < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(f.Timer1.Running());
}

// Enter held down on a message box: the press closes the box; its repeats and its release never
// reach the window beneath. The next press of the key is the user's again.
TEST_F(QtBackendTest, TheKeyThatClosesAMessageBoxNeverActsOnTheWindowBeneath) {
    auto& f = app.form<AllControlsForm>();
    f.Show();
    int returns = 0;
    f.Text1.OnKeyPress = [&](int& ascii) {
        if (ascii == 13) ++returns;
    };
    f.Text1.SetFocus();
    QCoreApplication::processEvents();
    QWidget* beneath = ControlWidget(f.Text1);
    ASSERT_NE(beneath, nullptr);
    // The window system's time of each event, in milliseconds.
    auto send = [](QWidget* w, QEvent::Type type, bool repeat, quint64 at) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
        e.setTimestamp(at);
        QCoreApplication::sendEvent(w, &e);
    };
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                send(box->focusWidget() ? box->focusWidget() : box, QEvent::KeyPress, false, 1000);
                closedByKey = !box->isVisible();
            }
    });
    app.MsgBox("These bearings fit but are not listed:", ui::OkOnly | ui::Information, "Bearings left out");
    ASSERT_TRUE(closedByKey);
    quint64 at = 1500;
    for (int i = 0; i < 3; ++i, at += 30) {
        send(beneath, QEvent::KeyRelease, true, at);
        send(beneath, QEvent::KeyPress, true, at);
    }
    // A repeat told as a release and a press a few milliseconds apart.
    send(beneath, QEvent::KeyRelease, false, at);
    send(beneath, QEvent::KeyPress, false, at + 2);
    send(beneath, QEvent::KeyRelease, false, at + 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(returns, 0);
    // Let go, then pressed again: the user's own press.
    send(beneath, QEvent::KeyPress, false, at + 600);
    send(beneath, QEvent::KeyRelease, false, at + 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(returns, 1);
}

// Every prompt is shown whole, inside its box: a short one under a shorter title, one a long
// title widens, one of several lines, and ones that wrap: between words, and where a run of
// characters without a blank (a path, a long number) is wider than any box. The prompt is measured
// as the label draws it, wrapped at its width where it wraps.
TEST_F(QtBackendTest, AMessageBoxShowsItsWholePrompt) {
    struct Case {
        std::string prompt;
        const char* title;
    };
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
    const std::string path = "The printout was not saved to /home/user/" + std::string(150, 'd') + "/Printout.pdf";
    for (const Case& c : {Case{"No bearings are listed: there is nothing to sort.", "Sort Search Results"},
                          Case{"75", "The printout was not saved to /home/user/Documents/Printout.pdf"},
                          Case{std::string(600, 'x'), "Bearings left out"}, Case{words, "Bearings left out"},
                          Case{path, "Print Search Results"},
                          Case{"These bearings fit but are not listed:\r\nK05008CP0\r\nK05013XP0\r\n... and 3 more",
                               "Bearings left out"}}) {
        SCOPED_TRACE(c.prompt.substr(0, 40));
        bool whole = false, shown = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown = true;
                    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                    if (label) {
                        const QRect room = label->contentsRect();
                        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                        const QRect drawn = label->fontMetrics().boundingRect(room, flags, label->text());
                        const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
                        whole = box->rect().contains(inBox) && drawn.width() <= room.width() &&
                                drawn.height() <= room.height();
                    }
                    box->accept();
                }
        });
        app.MsgBox(c.prompt, ui::OkOnly | ui::Information, c.title);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(whole);
    }
}

TEST_F(QtBackendTest, AMessageBoxShowsItsWholeTitleBesideOnlyACloseBox) {
    // Short prompts under long titles, as the part-number checks and the main menu give them.
    for (const char* title : {"Material Q Not valid", "Only Duplexes , 'C' or 'X' styles allowed",
                              "Please recheck validity of part number"}) {
        SCOPED_TRACE(title);
        int width = 0;
        Qt::WindowFlags flags;
        QFont font;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    width = box->width();
                    flags = box->windowFlags();
                    font = box->font();
                    box->accept();
                }
        });
        app.MsgBox("Wrong Bearing style", ui::OkOnly | ui::Critical, title);
        font.setBold(true);
        EXPECT_GT(width, QFontMetrics(font).horizontalAdvance(QString::fromUtf8(title)) + 60);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}

// Every message box is wholly on the screen, its title bar included (the title often holds the
// reason): one over a window at the screen's top left corner is moved down and right, not placed
// centred over that window with its title above the screen.
TEST_F(QtBackendTest, AMessageBoxIsWhollyOnTheScreenTitleBarIncluded) {
    auto& owner = app.form<AllControlsForm>();
    owner.Move(0, 0, 1500, 1000);
    owner.Show();
    QRect box, screen;
    int titleBar = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) {
                box = b->geometry();
                screen = b->screen()->availableGeometry();
                titleBar = b->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, b);
                b->accept();
            }
    });
    app.MsgBox("75", ui::OkOnly | ui::Exclamation,
               "The printout was not saved to /home/user/Documents/Printout.pdf: Path/File access error "
               "(File too large)");
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.top() - titleBar, screen.top()) << box.top();
    EXPECT_GE(box.left(), screen.left());
    EXPECT_LE(box.right(), screen.right());
    EXPECT_LE(box.bottom(), screen.bottom());
}

TEST(QtMessageBoxPlace, AFrameIsMovedTheLeastThatPutsAllOfItOnTheScreen) {
    const QRect screen(0, 0, 1024, 600);
    struct Case {
        QRect frame;
        QPoint at;
    };
    for (const Case& c : std::vector<Case>{
             {QRect(100, 100, 400, 200), QPoint(100, 100)},    // on the screen: left where it is
             {QRect(-150, -30, 400, 200), QPoint(0, 0)},       // above and left of it
             {QRect(900, 500, 400, 200), QPoint(624, 400)},    // below and right of it
             {QRect(-10, -10, 1200, 700), QPoint(0, 0)},       // larger: its title bar on it
         }) {
        EXPECT_EQ(PlacedOnScreen(c.frame, screen), c.at) << c.frame.x() << "," << c.frame.y();
    }
}

// Save dialogs and the proposed printout start in the documents folder only where there is one;
// else in the home folder, never in a folder that does not exist.
TEST_F(QtBackendTest, TheDocumentsFolderIsOneThatExistsElseTheHomeFolder) {
    tmm::testing::ScratchFolder home{"tmm-home-"};
    const char* savedHome = std::getenv("HOME");
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keptHome = savedHome ? savedHome : "", keptConfig = savedConfig ? savedConfig : "";
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
    const std::filesystem::path without = backend.DocumentsFolder();
    // A read-only installation: its save folder cannot be written, so the documents folder is
    // taken, or the home folder where there is none.
    const std::filesystem::path unwritable = "/proc/tmm-no-such-save-folder";
    const std::filesystem::path startWithout = ui::SaveStartFolder(unwritable, home.path() / "Documents");
    std::filesystem::create_directories(home.path() / "Documents");
    const std::filesystem::path with = backend.DocumentsFolder();
    savedHome ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
    savedConfig ? ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(without, home.path());
    EXPECT_EQ(startWithout, home.path());
    EXPECT_EQ(with, home.path() / "Documents");
}

class CountingForm : public ui::Form {
public:
    explicit CountingForm(ui::App& a) : ui::Form(a, "Counting") { Move(0, 0, 3000, 2000); }
    int activations = 0;
    int deactivations = 0;

protected:
    void Form_Activate() override { ++activations; }
    void Form_Deactivate() override { ++deactivations; }
};

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST_F(QtBackendTest, ActivationFollowsTheUserButNeverAMessageBox) {
    auto& counting = app.form<CountingForm>();
    auto& other = app.form<AllControlsForm>();
    counting.Show();
    other.Show();
    Settle();
    EXPECT_EQ(counting.activations, 1);
    EXPECT_EQ(counting.deactivations, 1);
    QApplication::setActiveWindow(FormWindow(counting));  // the user clicks the first window
    Settle();
    EXPECT_EQ(counting.activations, 2);
    EXPECT_EQ(app.ActiveForm(), &counting);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->accept();
    });
    app.MsgBox("Missing Part Number", ui::OkOnly | ui::Information, "Please enter part number first");
    Settle();
    EXPECT_EQ(counting.activations, 2);
    EXPECT_EQ(counting.deactivations, 1);
    EXPECT_EQ(app.ActiveForm(), &counting);
}

// A window that hides itself whenever another window of the program becomes active, with the
// dialogs a window opens.
class HidesWhenLeftForm : public ui::Form {
public:
    explicit HidesWhenLeftForm(ui::App& a) : ui::Form(a, "HidesWhenLeft") { Move(3000, 0, 3000, 2000); }
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};
    int deactivations = 0;

protected:
    void Form_Deactivate() override {
        ++deactivations;
        Hide();
    }
};

// The window system may put another window of the program in front while one of the program's
// own dialogs is up (a question inside the save dialog closing), or as its own pick of a window
// once the dialog has gone, before the program's request for its window lands. Neither is the
// user leaving the window; the user's next click on another window is.
TEST_F(QtBackendTest, TheProgramsOwnDialogsNeverCountAsLeavingAWindow) {
    auto& menu = app.form<CountingForm>();
    auto& owner = app.form<HidesWhenLeftForm>();
    const auto frontWindow = [&] { QApplication::setActiveWindow(FormWindow(menu)); };
    struct Case {
        const char* what;
        std::function<void()> open;
        bool whileOpen;  // else just after it closed
    };
    const auto save = [&] { owner.CommonDialog1.ShowSave(); };
    const auto print = [&] { owner.CommonDialog1.ShowPrinter(); };
    const auto message = [&] { app.MsgBox("Saved", ui::OkOnly, "Save"); };
    for (const Case& c : {Case{"save, while open", save, true}, Case{"save, after", save, false},
                          Case{"print, while open", print, true}, Case{"print, after", print, false},
                          Case{"message, while open", message, true}, Case{"message, after", message, false}}) {
        SCOPED_TRACE(c.what);
        menu.Show();
        owner.Show();
        Settle();
        ASSERT_EQ(app.ActiveForm(), &owner);
        owner.deactivations = 0;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            answered = true;
            if (c.whileOpen) frontWindow();
            dialog->reject();
        });
        c.open();
        ASSERT_TRUE(answered);
        if (!c.whileOpen) frontWindow();
        Settle();
        EXPECT_TRUE(owner.Visible());
        EXPECT_EQ(owner.deactivations, 0);
        EXPECT_EQ(app.ActiveForm(), &owner);

        frontWindow();  // the user clicks the other window
        Settle();
        EXPECT_FALSE(owner.Visible());
        EXPECT_EQ(app.ActiveForm(), &menu);
    }
}

TEST_F(QtBackendTest, AModalFormBlocksUntilItIsHidden) {
    auto& f = app.form<AllControlsForm>();
    f.Command1.OnClick = [&f] { f.Hide(); };
    QTimer::singleShot(0, [&f] {
        EXPECT_TRUE(f.IsModal());
        EXPECT_EQ(FormWindow(f)->windowModality(), Qt::ApplicationModal);
        qobject_cast<QPushButton*>(ControlWidget(f.Command1))->click();
    });
    f.Show(ui::Modal);
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(f.IsModal());
}

// A key a text box does not use (Down in a one-line editor) is passed up through the frame that
// holds the box; it must reach the form and the box once, not once more through the frame.
class FramedBoxForm : public ui::Form {
public:
    explicit FramedBoxForm(ui::App& a) : ui::Form(a, "FramedBox") {
        SetKeyPreview(true);
        Move(0, 0, 4000, 3000);
        Frame1.Move(120, 120, 3000, 1500);
        Text1.Move(120, 300, 2000, 300);
        Text1.OnKeyDown = [this](int&, int) { ++boxKeys; };
    }
    ui::Frame Frame1{*this, "Frame1"};
    ui::TextBox Text1{Frame1, "Text1"};
    int formKeys = 0;
    int boxKeys = 0;

protected:
    void Form_KeyDown(int&, int) override { ++formKeys; }
};

TEST_F(QtBackendTest, AnUnusedKeyReachesTheFormOnceThroughAFrame) {
    auto& f = app.form<FramedBoxForm>();
    f.Show();
    f.Text1.SetFocus();
    QWidget* box = ControlWidget(f.Text1);
    ASSERT_NE(box, nullptr);
    SendKey(box, Qt::Key_Down, QString());
    EXPECT_EQ(f.formKeys, 1);
    EXPECT_EQ(f.boxKeys, 1);
    f.Hide();
}

TEST_F(QtBackendTest, ButtonCaptionsBreakBetweenWordsWhenTheButtonIsNarrow) {
    auto& f = app.form<AllControlsForm>();
    f.Command1.SetCaption("Enter Model Number");
    f.Command1.Move(120, 120, 1335, 600);
    f.Show();
    auto* button = qobject_cast<QPushButton*>(ControlWidget(f.Command1));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->text().contains('\n')) << button->text().toStdString();
    EXPECT_EQ(button->text().remove('\n').remove(' '), QString("EnterModelNumber"));
    f.Command1.Move(120, 120, 4000, 600);
    EXPECT_EQ(button->text(), QString("Enter Model Number"));
    f.Hide();
}

// A label passes a released click up to the surface it sits on; the click is the label's alone.
class ClickCountingForm : public ui::Form {
public:
    explicit ClickCountingForm(ui::App& a) : ui::Form(a, "ClickCounting") {
        Move(0, 0, 4000, 3000);
        Label1.Move(120, 120, 2000, 300);
        Label1.SetCaption("Topic");
        Label1.OnClick = [this] { ++labelClicks; };
    }
    ui::Label Label1{*this, "Label1"};
    int labelClicks = 0;
    int formClicks = 0;

protected:
    void Form_Click() override { ++formClicks; }
};

void SendClick(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

TEST_F(QtBackendTest, AClickOnALabelIsNotAlsoTheFormsClick) {
    auto& f = app.form<ClickCountingForm>();
    f.Show();
    QWidget* label = ControlWidget(f.Label1);
    ASSERT_NE(label, nullptr);
    SendClick(label, QPoint(5, 5));
    EXPECT_EQ(f.labelClicks, 1);
    EXPECT_EQ(f.formClicks, 0);
    QWidget* surface = label->parentWidget();
    ASSERT_NE(surface, nullptr);
    SendClick(surface, QPoint(200, 150));
    EXPECT_EQ(f.labelClicks, 1);
    EXPECT_EQ(f.formClicks, 1);
    f.Hide();
}

// The views come from one table: a control class of its own is found before its kind (a picture
// box is a frame, a file list a list box without a view of its own), and every class in the table
// has its view without anyone registering it first.
class ViewLookupForm : public ui::Form {
public:
    explicit ViewLookupForm(ui::App& a) : ui::Form(a, "ViewLookup") {}
    ui::PictureBox Picture1{*this, "Picture1"};
    ui::FileListBox File1{*this, "File1"};
    ui::FlexGrid Grid1{*this, "Grid1"};
    ui::VScrollBar VScroll1{*this, "VScroll1"};
    ui::CommonDialog Dialog1{*this, "Dialog1"};
};

TEST_F(QtBackendTest, EachControlClassGetsItsViewBeforeItsKindDoes) {
    auto& f = app.form<ViewLookupForm>();
    QWidget* picture = ControlWidget(f.Picture1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(picture), nullptr);  // a drawing area, not a frame's box
    EXPECT_NE(qobject_cast<QListWidget*>(ControlWidget(f.File1)), nullptr);
    EXPECT_NE(qobject_cast<QTableWidget*>(ControlWidget(f.Grid1)), nullptr);
    EXPECT_NE(qobject_cast<QScrollBar*>(ControlWidget(f.VScroll1)), nullptr);
    EXPECT_EQ(ControlWidget(f.Dialog1), nullptr);  // it only shows dialogs
}

// A control class the backend has no view for is a fault of the program: loading a form that
// holds one fails at once, naming the control, and leaves no half-made window behind.
class Dial : public ui::Control {
public:
    Dial(ui::Form& f, std::string name) : ui::Control(f, ui::ControlKind::Custom, std::move(name)) {}
};

class StrayControlForm : public ui::Form {
public:
    explicit StrayControlForm(ui::App& a) : ui::Form(a, "StrayControl") {}
    ui::Label Label1{*this, "Label1"};
    Dial Dial1{*this, "Dial1"};
};

TEST_F(QtBackendTest, AControlWithoutAViewIsRefusedBeforeAWindowIsMade) {
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    try {
        app.form<StrayControlForm>();
        FAIL() << "a control without a view was accepted";
    } catch (const std::logic_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"Dial1\""), std::string::npos) << what;
        EXPECT_NE(what.find("kind Custom"), std::string::npos) << what;
        const auto cls = what.find("class ");
        ASSERT_NE(cls, std::string::npos) << what;
        EXPECT_NE(what.find("Dial", cls), std::string::npos) << what;
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

}  // namespace
}  // namespace tmm::testing
