// The axial clearance screen driven headless: activation and both graphs, the graph switch,
// comments, Esc and Main Menu, the scroll bar of short screens (buttons always reachable), the
// read-out applied to its controls, the demonstration on a fake clock, the printout and the
// document (golden files with the clock fixed) and bitmap, and failed saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "clearance/screens/form18_axial_clearance.h"
#include "shared/unit_settings.h"
#include "shell/screens/form3_main_menu.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/program_fixture.h"

namespace tmm::testing {
using namespace ::tmm::clearance;
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Texts(const ui::DisplayList& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(t->text);
    return out;
}

// The second copy of the logo names its file by the installation folder's path, which differs
// from run to run: the name is left out of the comparison.
std::string WithoutLogoPath(std::string doc) {
    const std::string open = "{\\sp{\\sn pibName}{\\sv ";
    for (std::size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at + 1)) {
        const std::size_t from = at + open.size();
        const std::size_t to = doc.find("}}", from);
        if (to == std::string::npos) break;
        doc.replace(from, to - from, "(logo file)");
    }
    return doc;
}

bool Has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

class AxialClearanceScreen : public ProgramTest {
protected:
    // The worked bearing: ball 0.25, groove radius 0.1325, pitch diameter 2.0 inch, radial contact,
    // fit-up C with the range 0.002 to 0.004 inch (or the standard range up to `stdMax`).
    Form18& Open(const char* units = "US", const char* fitup = "C", float stdMax = 0.003f) {
        State& s = state();
        s.units.unitSystem = units;
        ApplyUnitSystem(s.units, units);
        BearingRecord& b = s.bearing;
        b.partNumber = std::string("K05013CP0") + (std::string(fitup) == " " ? "" : fitup);
        b.styleLetter = "C";
        b.fitupCode = fitup;
        b.ballDiameterIn = 0.25f;
        b.grooveRadiusIn = 0.1325f;
        b.pitchDiameterIn = 2.0f;
        b.stdClearanceMinIn = 0.001f;
        b.stdClearanceMaxIn = stdMax;
        b.fitupLowIn = 0.002f;
        b.fitupHighIn = 0.004f;
        program.form<shell::Form3>().Show();
        Form18& f = program.form<Form18>();
        f.Show();
        return f;
    }
    std::string SaveRtf(Form18& f, const std::string& name) {
        backend.saveAnswers.push_back(ui::FileDialogAnswer{root / name, 1});
        f.Command2.Click();
        return install.Read(name);
    }
};

TEST_F(AxialClearanceScreen, ActivationDrawsBothGraphsAndStartsOnAxialPlay) {
    Form18& f = Open();
    EXPECT_EQ(f.Caption(), "Axial Clearance");
    EXPECT_EQ(state().axialPlay.axialPlayPointCount, 61);
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_FALSE(f.Picture2.Visible());
    EXPECT_EQ(f.Picture2.Top(), f.Picture1.Top());
    EXPECT_EQ(f.Picture2.Width(), 9150 - 255);
    const auto play = Texts(f.Picture1.canvas().Items());
    const auto tilt = Texts(f.Picture2.canvas().Items());
    EXPECT_EQ(play[0], "K05013CP0");  // without the fit-up letter
    EXPECT_TRUE(Has(play, "AXIAL PLAY DUE TO DIAMETRAL CLEARANCE"));
    EXPECT_TRUE(Has(play, "CLEARANCE IN INCHES"));
    EXPECT_TRUE(Has(play, "\"C\" CLEARANCE RANGE IN GREY"));
    EXPECT_TRUE(Has(tilt, "TILT OF AXIS DUE TO DIAMETRAL CLEARANCE"));
    // Thirteen x ticks, 0 to 0.006 by 0.0005; y ticks by 0.01 (play 0.018) and 0.001 (tilt 0.009).
    for (const char* label : {" 0", "0.0005", "0.0030", "0.0060", "0.010"}) EXPECT_TRUE(Has(play, label)) << label;
    EXPECT_FALSE(Has(play, "0.020"));
    for (const char* label : {"0.0010", "0.0080"}) EXPECT_TRUE(Has(tilt, label)) << label;
    // The y-axis title is written one character a line.
    EXPECT_TRUE(Has(play, "X"));

    f.Option2.Click();
    EXPECT_TRUE(f.Picture2.Visible());
    EXPECT_FALSE(f.Picture1.Visible());
    f.Command1.Click();  // Main Menu
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(program.form<shell::Form3>().Visible());
    f.Show();  // every activation starts on the axial play graph
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_TRUE(f.Picture1.Visible());
}

TEST_F(AxialClearanceScreen, LegendAndTicksFollowTheRangeAndUnits) {
    Form18& f = Open("METRIC", " ", 0.0061f);
    EXPECT_EQ(state().axialPlay.axialPlayPointCount, 121);
    const auto play = Texts(f.Picture1.canvas().Items());
    EXPECT_TRUE(Has(play, "STANDARD CLEARANCE RANGE IN GREY"));
    EXPECT_TRUE(Has(play, "CLEARANCE IN mm"));
    EXPECT_TRUE(Has(play, "0.0254"));  // 0.001 inch in mm
    EXPECT_TRUE(Has(play, "0.3048"));
    EXPECT_EQ(play[0], "K05013CP0");
}

TEST_F(AxialClearanceScreen, TheLegendEndsInsideTheGraph) {
    // The standard legend is the longest; the fonts that stand in for the designed ones run wider,
    // and at 5.0 its last word was cut off at the picture's edge ("...RANGE IN GR").
    for (const char* fitup : {" ", "C"}) {
        Form18& f = Open("METRIC", fitup);
        ui::Canvas& c = f.Picture1.canvas();
        const ui::TextItem* legend = nullptr;
        for (const auto& item : c.Items())
            if (auto* t = std::get_if<ui::TextItem>(&item); t && t->text.find("RANGE IN GREY") != std::string::npos)
                legend = t;
        ASSERT_NE(legend, nullptr) << fitup;
        c.SetFontName(legend->font.name);
        c.SetFontSize(legend->font.size);
        const double end = legend->at.x + c.LengthXToDevice(c.TextWidth(legend->text));
        EXPECT_LE(end, c.ToDeviceX(c.ScaleLeft() + c.ScaleWidth())) << legend->text;
        EXPECT_GE(legend->at.x, c.ToDeviceX(4.0)) << "it stays right of the x-axis title";
    }
}

TEST_F(AxialClearanceScreen, TheTitlesKeepClearOfEachOtherAndOfThePlotFrame) {
    // The graph's title touched the plot's top line; the part number stands above the title.
    Form18& f = Open("METRIC");
    for (ui::PictureBox* picture : {&f.Picture1, &f.Picture2}) {
        ui::Canvas& c = picture->canvas();
        const ui::TextItem *partNumber = nullptr, *title = nullptr;
        for (const auto& item : c.Items())
            if (auto* t = std::get_if<ui::TextItem>(&item)) {
                if (t->text == "K05013CP0") partNumber = t;
                if (t->text.find("DUE TO DIAMETRAL CLEARANCE") != std::string::npos) title = t;
            }
        ASSERT_TRUE(partNumber && title);
        // The serif font's ascent is 0.891 em and its capitals 0.662 em high (an em of n points
        // is 20 n twips); neither text has descenders.
        auto baseline = [](const ui::TextItem& t) { return t.at.y + 0.891 * 20 * t.font.size; };
        auto capTop = [](const ui::TextItem& t) { return t.at.y + (0.891 - 0.662) * 20 * t.font.size; };
        EXPECT_GE(capTop(*title) - baseline(*partNumber), 30) << "2 px between the part number and the title";
        EXPECT_GE(c.ToDeviceY(4.5) - baseline(*title), 75) << "5 px between the title and the plot's top line";
    }
}

TEST_F(AxialClearanceScreen, CommentsEscAndCloseBox) {
    Form18& f = Open();
    EXPECT_FALSE(f.Frame1.Visible());
    f.Command6.Click();
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_EQ(f.Frame1.Top(), 3000);
    EXPECT_EQ(f.Command6.Caption(), "Hide Comments");
    f.Command6.Click();
    EXPECT_FALSE(f.Frame1.Visible());
    EXPECT_EQ(f.Command6.Caption(), "Show Comments");
    // The comments button lies inside the window.
    EXPECT_LE(f.Command6.Top() + f.Command6.Height(), f.Height());

    f.PressKey(27, 0, 27);
    EXPECT_FALSE(f.Visible());
    f.Show();
    f.Close();  // the close box hides it and shows the main menu
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(program.ActiveForm(), &program.form<shell::Form3>());
}

TEST_F(AxialClearanceScreen, ShortScreenScrollsAndKeepsTheButtonsReachable) {
    backend.screenHeightPx = 480;  // 7200 twips
    Form18& f = Open();
    ASSERT_TRUE(f.VScroll1.Visible());
    EXPECT_EQ(f.VScroll1.Max(), 1500);
    EXPECT_EQ(f.VScroll1.SmallChange(), 150);
    EXPECT_EQ(f.VScroll1.LargeChange(), 300);
    const int visibleClient = 7200 - 400 - 425;  // the screen less a task bar and the title bar
    for (const int v : {0, 150, 750, 1500}) {
        SCOPED_TRACE(v);
        f.VScroll1.UserScroll(v, false);
        EXPECT_EQ(f.Picture1.Top(), 240 - v);
        EXPECT_EQ(f.Frame2.Top(), 6360 - v);
        for (ui::CommandButton* b : {&f.Command1, &f.Command4, &f.Command6, &f.Command2}) {
            EXPECT_GE(b->Top(), 0) << b->Name();
            EXPECT_LE(b->Top() + b->Height(), visibleClient) << b->Name();
        }
    }
    backend.screenHeightPx = 1080;
    f.Command1.Click();
    f.Show();
    EXPECT_FALSE(f.VScroll1.Visible());
    EXPECT_EQ(f.Command1.Top(), 7320);
}

TEST_F(AxialClearanceScreen, ReadOutMarksThePointUnderThePointer) {
    Form18& f = Open();
    const AxialPlayResults& r = state().axialPlay;
    // Row 21: clearance 0.002, play 0.01077, tilt 0.005385.
    const double px = 0.75 + r.graphScaleX * r.axialPlayPoints[21][1];
    const double py = 0.5 + r.graphScaleY * r.axialPlayPoints[21][2];
    f.Picture1.MouseMove(0, 0, px + 0.01, py - 0.2);
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_EQ(f.Label1.Caption(), "0.0020 , 0.0108");
    for (ui::Line* l : {&f.Line1, &f.Line2, &f.Line3, &f.Line4, &f.Line5, &f.Line6}) EXPECT_TRUE(l->Visible());
    const ui::Canvas& c = f.Picture1.canvas();
    EXPECT_NEAR(f.Line5.X1(), c.ToDeviceX(px - 0.1), 1);
    EXPECT_NEAR(f.Line5.Y1(), c.ToDeviceY(py), 1);
    EXPECT_NEAR(f.Label1.Left(), c.ToDeviceX(px + 0.1), 1);  // above and right
    EXPECT_NEAR(f.Label1.Top(), c.ToDeviceY(py + 0.7), 1);
    EXPECT_FALSE(f.Label2.Visible());
    // Away from the curve: hidden.
    f.Picture1.MouseMove(0, 0, px, py + 0.6);
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_FALSE(f.Line4.Visible());
    // The tilt graph's callout.
    f.Option2.Click();
    const double ty = 0.5 + r.tiltGraphScaleY * r.axialPlayPoints[21][3];
    f.Picture2.MouseMove(0, 0, px, ty);
    EXPECT_EQ(f.Label2.Caption(), "0.0020 , 0.00539");
    EXPECT_TRUE(f.Line12.Visible());
}

// A read-out belongs to the graphs it was placed on: opened again for another bearing in other
// units, the new graphs carry no callout of the old ones.
TEST_F(AxialClearanceScreen, ReadOutsGoWithTheGraphsTheyNamed) {
    Form18& f = Open();
    const AxialPlayResults& r = state().axialPlay;
    const double px = 0.75 + r.graphScaleX * r.axialPlayPoints[21][1];
    f.Picture1.MouseMove(0, 0, px, 0.5 + r.graphScaleY * r.axialPlayPoints[21][2]);
    f.Option2.Click();
    f.Picture2.MouseMove(0, 0, px, 0.5 + r.tiltGraphScaleY * r.axialPlayPoints[21][3]);
    f.Option1.Click();
    ASSERT_TRUE(f.Label1.Visible());
    ASSERT_TRUE(f.Label2.Visible());
    f.Command1.Click();  // Main Menu

    Open("METRIC", "D");
    EXPECT_TRUE(f.Visible());
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &f.Label1, &f.Label2, &f.Line1, &f.Line2, &f.Line3, &f.Line4, &f.Line5, &f.Line6, &f.Line7, &f.Line8,
             &f.Line9, &f.Line10, &f.Line11, &f.Line12})
        EXPECT_FALSE(c->Visible()) << c->Name();
    // The read-out works on the new graphs.
    const double qx = 0.75 + r.graphScaleX * r.axialPlayPoints[21][1];
    f.Picture1.MouseMove(0, 0, qx, 0.5 + r.graphScaleY * r.axialPlayPoints[21][2]);
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_EQ(f.Label1.Caption().substr(0, 6), "0.0508");  // 0.002 in, in mm
}

// The demonstration on a fake clock that moves with the backend's event processing: the frames
// of each pass in order, three passes, a press while it runs ignored, and the rest state after.
TEST_F(AxialClearanceScreen, DemonstrationPlaysItsSequenceThreeTimes) {
    CopyContent("bkground");
    Form18& f = Open();
    std::vector<int> shown;
    int pressesDuringRun = 0;
    f.demonstrationClock = [&] {
        int visible = 0, count = 0;
        auto images = {&f.Image1, &f.Image2, &f.Image3, &f.Image4, &f.Image5, &f.Image6, &f.Image7,
                       &f.Image8, &f.Image9, &f.Image10, &f.Image11, &f.Image12, &f.Image13};
        int k = 0;
        for (ui::Image* i : images) {
            ++k;
            if (i->Visible()) {
                visible = k;
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(f.Frame3.Visible());
        EXPECT_EQ(f.MousePointer(), ui::PointerHourglass);
        if (shown.size() == 40 && pressesDuringRun == 0) {
            ++pressesDuringRun;
            f.Command3.Click();  // the user presses again: ignored
        }
        shown.push_back(visible);
        return backend.Now() / 1000.0;
    };
    const long start = backend.Now();
    f.Command3.Click();
    EXPECT_FALSE(f.DemonstrationRunning());
    EXPECT_GE(backend.Now() - start, 7500);
    // The frames in the order they stood, one entry per change.
    std::vector<int> frames;
    for (int v : shown)
        if (frames.empty() || frames.back() != v) frames.push_back(v);
    std::vector<int> expected;
    for (int pass = 0; pass < 3; ++pass)
        for (int k : Form18::kDemonstrationPass)
            if (expected.empty() || expected.back() != k) expected.push_back(k);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(pressesDuringRun, 1);
    for (ui::Image* i : {&f.Image1, &f.Image5, &f.Image13}) EXPECT_FALSE(i->Visible());
    EXPECT_FALSE(f.Frame3.Visible());
    EXPECT_EQ(f.Frame3.Top(), 1417);
    EXPECT_EQ(f.MousePointer(), ui::PointerDefault);
    EXPECT_TRUE(backend.messages.empty());

    // Without its pictures the demonstration says so and shows nothing.
    fs::remove(root / "bkground" / "C7.BMP");
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_FALSE(f.Frame3.Visible());
    EXPECT_FALSE(f.DemonstrationRunning());

    // A damaged picture (a copy broken off half-way) is named as damaged, not missing.
    CopyContent("bkground/C7.BMP");
    const std::string bytes = install.Read("bkground/C9.BMP");
    install.Write("bkground/C9.BMP", bytes.substr(0, bytes.size() / 2));
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].prompt, "The demonstration cannot be shown: its picture file " +
                                              state().install.Resolve("\\bkground\\C9.BMP").string() +
                                              " is damaged. Installing the program again restores it.");
    EXPECT_FALSE(f.Frame3.Visible());
    EXPECT_FALSE(f.DemonstrationRunning());
}

// The hourglass is up before the thirteen pictures are loaded: a peer on the window records the
// window's pointer as each image control gets its picture.
TEST_F(AxialClearanceScreen, DemonstrationShowsTheHourglassWhileItLoadsItsPictures) {
    class PointerAtEachPicture final : public ui::FormPeer {
    public:
        PointerAtEachPicture(const ui::Form& form, std::vector<int>& pointers)
            : form_(form), pointers_(pointers) {}
        void FormChanged(ui::Prop) override {}
        void ControlChanged(ui::Control& c, ui::Prop p) override {
            if (c.kind() == ui::ControlKind::Image && p == ui::Prop::Picture)
                pointers_.push_back(form_.MousePointer());
        }
        void ControlAdded(ui::Control&) override {}
        void ControlRemoved(ui::Control&) override {}
        void Activate() override {}
        void FocusChanged(ui::Control*) override {}

    private:
        const ui::Form& form_;
        std::vector<int>& pointers_;
    };
    std::vector<int> pointers;
    backend.createPeer = [&](ui::Form& form) -> std::unique_ptr<ui::FormPeer> {
        if (dynamic_cast<Form18*>(&form) == nullptr) return nullptr;
        return std::make_unique<PointerAtEachPicture>(form, pointers);
    };
    CopyContent("bkground");
    Form18& f = Open();
    f.demonstrationClock = [&] { return backend.Now() / 1000.0; };
    pointers.clear();
    f.Command3.Click();
    EXPECT_EQ(pointers, std::vector<int>(13, ui::PointerHourglass));
    EXPECT_EQ(f.MousePointer(), ui::PointerDefault);

    // Pictures missing: the pointer is back to normal when the message says so.
    fs::remove(root / "bkground" / "C13.BMP");
    int pointerAtMessage = -1;
    backend.onMsgBox = [&](const ui::MsgBoxRequest&) {
        pointerAtMessage = f.MousePointer();
        return ui::vbOK;
    };
    f.Command3.Click();
    EXPECT_EQ(pointerAtMessage, ui::PointerDefault);
    EXPECT_EQ(f.MousePointer(), ui::PointerDefault);
}

TEST_F(AxialClearanceScreen, GoldenDocuments) {
    struct Case {
        const char* units;
        const char* fitup;
        float stdMax;
        const char* golden;
    } cases[] = {
        {"US", "C", 0.003f, "axialplay_us_006.rtf"},
        {"US", " ", 0.0061f, "axialplay_us_012.rtf"},
        {"METRIC", "C", 0.003f, "axialplay_metric_006.rtf"},
        {"METRIC", " ", 0.0061f, "axialplay_metric_012.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Form18& f = Open(c.units, c.fitup, c.stdMax);
        const std::string bytes = WithoutLogoPath(SaveRtf(f, c.golden));
        EXPECT_TRUE(MatchesGolden(bytes, GoldenPath(c.golden)));
        EXPECT_EQ(state().lastSavedFileName, (root / c.golden).string());
        EXPECT_FALSE(state().files.IsOpen(1));
        EXPECT_FALSE(state().files.IsOpen(4));
        EXPECT_FALSE(fs::exists(root / "TEMPORARY.DAT"));
        f.Command1.Click();
    }
    EXPECT_TRUE(backend.messages.empty());
    const ui::FileDialogRequest& r = backend.saveDialogs[0];
    EXPECT_EQ(r.fileName, "K05013CP0C axialplay");
    EXPECT_EQ(r.title, "Save Axial Play Graph As");
    EXPECT_EQ(r.filter, "Rich Text File (*.rtf)|*.rtf|Bitmap File (*.bmp)|*.bmp|");
    EXPECT_TRUE(r.flags & ui::cdlOFNOverwritePrompt);
    // The chart points stay as the document left them (the tilt points of page 2); the axes the
    // torque graph draws from are not the report's to write.
    EXPECT_EQ(state().graphAxes.graphXMajorUnit, 0);
    EXPECT_EQ(state().graphAxes.graphYMajorUnit, 0);
    EXPECT_EQ(state().graphSeries.chartPoints[121].y, state().axialPlay.axialPlayPoints[121][3]);
}

TEST_F(AxialClearanceScreen, BitmapOfTheShownGraphAndFailedSaves) {
    Form18& f = Open();
    f.Option2.Click();
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "tilt.bmp", 2});
    f.Command2.Click();
    EXPECT_EQ(backend.saveDialogs.back().fileName, "K05013CP0C tilt");
    EXPECT_EQ(backend.saveDialogs.back().title, "Save Tilt of Axis Graph As");
    EXPECT_TRUE(fs::exists(root / "tilt.bmp"));
    EXPECT_EQ(state().lastSavedFileName, (root / "tilt.bmp").string());
    EXPECT_TRUE(backend.messages.empty());

    // Save again: the dialog opens on the type chosen the time before, the bitmap.
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "tilt2.bmp", 2});
    f.Command2.Click();
    ASSERT_EQ(backend.saveDialogs.size(), 2u);
    EXPECT_EQ(backend.saveDialogs[0].filterIndex, 1);
    EXPECT_EQ(backend.saveDialogs[1].filterIndex, 2);
    EXPECT_TRUE(fs::exists(root / "tilt2.bmp"));

    // A folder that does not exist: said, nothing left behind, the last saved name kept.
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "no such folder" / "x.rtf", 1});
    f.Command2.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Save Axial Play");
    EXPECT_EQ(state().lastSavedFileName, (root / "tilt2.bmp").string());
    EXPECT_FALSE(state().files.IsOpen(1));
    EXPECT_FALSE(state().files.IsOpen(4));
    // Cancel: nothing, no message.
    f.Command2.Click();
    EXPECT_EQ(backend.messages.size(), 1u);
}

TEST_F(AxialClearanceScreen, PrintoutOfBothGraphs) {
    CopyContent("pictures");
    Form18& f = Open();
    f.Option2.Click();  // the page is the same whichever graph is shown
    f.Command4.Click();
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    ASSERT_EQ(device.documents[0].pages.size(), 1u);
    const auto texts = Texts(device.documents[0].pages[0]);
    EXPECT_EQ(texts[0], "K05013CP0");
    for (const char* t : {"AXIAL PLAY DUE TO DIAMETRAL CLEARANCE", "TILT OF AXIS DUE TO DIAMETRAL CLEARANCE",
                          "\"C\" CLEARANCE RANGE IN GREY", "0.0006", "0.0060", "0.010", "0.0010", "Notes:",
                          "the rotational axis evenly.", "Printed: 12/12/2026 1:05:09 PM"})
        EXPECT_TRUE(Has(texts, t)) << t;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.0006"), 2);  // one x axis per graph
    EXPECT_FALSE(Has(texts, "0.0065"));

    device.failNext = true;
    f.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Print Axial Play");
}

}  // namespace
}  // namespace tmm::testing
