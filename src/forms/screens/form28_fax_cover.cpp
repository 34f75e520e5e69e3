#include "forms/screens/form28_fax_cover.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "forms/fax_cover.h"
#include "forms/screens/flowing_page.h"
#include "forms/screens/failure_message.h"
#include "report/rtf_writer.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/screens/printout_footer.h"
#include "runtime/clock.h"
#include "runtime/errors.h"
#include "shared/state.h"

namespace tmm::forms {
namespace {

// Where the bearing picture is kept, relative to the installation folder.
constexpr const char* kBearingPicture = "\\pictures\\fax_bearing.bmp";

void BoldLabel(ui::Label& l, const char* caption, int left, int top, int width) {
    l.SetCaption(caption);
    l.SetFont({"MS Sans Serif", 9.75, true});
    l.Move(left, top, width, 240);
}

// Text lines end above this (the footer's line is at 14700 twips).
constexpr double kFaxFooterTop = 14650;

// The printer as the message layout sees it: no text past the printable area's right edge, and a
// message that reaches the footer goes on on a new page, after the footer of the page it leaves.
class PrinterSurface final : public MessageSurface {
public:
    PrinterSurface(ui::Printer& p, std::function<void()> footer) : p_(p), footer_(std::move(footer)) {}
    double X() const override { return p_.CurrentX(); }
    void Tab(int column) override { p_.Tab(column); }
    void Print(std::string_view text) override { p_.Print(text, false); }
    void EndLine() override {
        p_.Print("");
        if (p_.CurrentY() + p_.TextHeight("X") <= kFaxFooterTop) return;
        const ui::FontSpec font = p_.Font();
        footer_();
        p_.NewPage();
        p_.SetFont(font);
    }
    double Width(std::string_view text) const override { return p_.TextWidth(text); }
    double RightEdge() const override { return p_.ScaleWidth(); }

private:
    ui::Printer& p_;
    std::function<void()> footer_;
};

// The fax cover's footer names the version alone; the message goes on in its own font after it.
void PrintFaxFooter(const State& s, ui::Printer& printer) {
    const ui::FontSpec font = printer.Font();
    const ui::Color colour = printer.ForeColor();
    report::PrintPageFooter(printer, s, {.left = 400, .right = 9300, .top = 14700}, report::FooterText::VersionOnly);
    printer.SetFont(font);
    printer.SetForeColor(colour);
}

}  // namespace

Form28::Form28(ui::App& app) : ui::Form(app, "Form28") {
    SetCaption("Fax Cover Sheet");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    SetKeyPreview(true);
    Move(0, 0, 6675, 4680);

    BoldLabel(Label1, "To:", 120, 120, 360);
    Text1.Move(960, 120, 5655, 300);
    BoldLabel(Label2, "Subject:", 100, 480, 855);
    Text2.Move(960, 480, 5655, 300);
    BoldLabel(Label3, "Fax #:", 100, 840, 630);
    Text3.Move(960, 840, 2895, 300);
    BoldLabel(Label4, "# pages", 100, 1200, 855);
    Text4.Move(960, 1200, 855, 300);
    Label6.SetCaption("(including cover page)");
    Label6.Move(1920, 1250, 2100, 195);  // wide enough for the caption in the toolkit's font
    BoldLabel(Label5, "Message:", 1800, 1680, 1035);
    Text5.SetMultiLine(true);
    Text5.SetScrollBars(2);
    Text5.Move(0, 1920, 6615, 2055);
    Command1.SetCaption("Print");
    Command1.SetToolTipText("Print Cover Sheet to Printer");
    Command1.Move(5400, 4080, 1215, 495);
    Command2.SetCaption("Return");
    Command2.SetToolTipText("Close Cover Sheet");
    Command2.SetCancel(true);
    Command2.Move(120, 4080, 1215, 495);
    Picture1.Move(1680, 5040, 1860, 1860);  // below the window's edge: never seen
    int order = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Text1, &Text2, &Text3, &Text4, &Text5, &Command1,
                                                              &Command2})
        c->SetTabIndex(order++);

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
}

void Form28::Form_Load() {
    Picture1.SetPicture(app().ScreenPicture(app().state().install.Resolve(kBearingPicture)));
    CenterOnScreen();
}

void Form28::Form_Activate() {
    // The subject follows the part number until the user types one of their own.
    if (Text2.Text().empty() || Text2.Text() == presetSubject_) {
        presetSubject_ = app().state().bearing.partNumber;
        Text2.SetText(presetSubject_);
    }
}

void Form28::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

void Form28::Form_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();
}

void Form28::Command2_Click() {
    Hide();
}

void Form28::Command1_Click() {
    try {
        if (!CommonDialog1.AskPrinter()) {
            Command2.SetFocus();
            return;
        }
    } catch (const rt::RuntimeError& e) {
        ReportFailure(app(), e, "The fax cover was not printed", "Print Fax Cover");
        Command2.SetFocus();
        return;
    }
    ui::Printer printer(CommonDialog1.PrintDevice());
    printer.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        PrintCover(printer);
        printer.EndDoc();
    } catch (const std::exception& e) {
        printer.KillDoc();
        ReportFailure(app(), e, "The fax cover was not printed", "Print Fax Cover");
    }
    Command2.SetFocus();
}

void Form28::PrintCover(ui::Printer& printer) {
    const State& s = app().state();
    const std::string to = Text1.Text();
    const std::string subject = Text2.Text();
    const std::string fax = Text3.Text();
    const std::string sentence = FaxPageSentence(Text4.Text());
    const std::string message = Text5.Text();
    const ui::Picture logo = app().form<report::Form17>().Picture3.picture();

    printer.Line(0, 0, 1, 1);
    printer.SetDrawWidth(5);
    printer.SetForeColor(ui::RGB(0, 0, 128));
    const double logoLeft = printer.Orientation() == ui::PrinterOrientation::Portrait ? 8400 : 7900;
    if (!logo.IsEmpty()) printer.PaintPicture(logo, logoLeft, 575, 2863, 937);
    printer.Line(0, 0, 1, 1);
    printer.SetCurrentX(0);
    printer.SetCurrentY(0);

    for (int i = 0; i < 4; ++i) printer.Print("");
    printer.SetFontSize(12);
    printer.Tab(12);
    printer.Print(rt::LongDate(s.clock().Now()));
    printer.Print("");
    printer.Print("");

    printer.SetFontName("TIMES NEW ROMAN");
    printer.SetFontSize(14);
    printer.SetFontBold(true);
    printer.SetFontItalic(true);
    printer.SetCurrentX(4500);
    printer.SetCurrentY(2300);
    printer.Print("*********************");
    printer.SetCurrentX(4500);
    printer.Print("FACSIMILE MESSAGE");
    printer.SetCurrentX(4500);
    printer.Print("*********************");

    printer.SetFontSize(12);
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.Print("");
    printer.Print("");
    // The bearing picture belongs to the first page, however long the values and the message.
    if (!Picture1.picture().IsEmpty()) printer.PaintPicture(Picture1.picture(), 8600, 2000);

    // Every value stays on the page: wrapped within its column, and on to a new page (after the
    // footer) should it reach the footer.
    FlowingPage flow(printer, kFaxFooterTop, [&] { PrintFaxFooter(s, printer); });
    auto labelled = [&](const char* label, const std::string& value) {
        flow.At(12, label);
        flow.At(20, value);
        flow.End();
        printer.Print("");
    };
    labelled("To:", to);
    labelled("From:", s.user.userName);
    labelled("Re:", subject);
    labelled("FAX:", fax);
    flow.At(12, sentence);
    flow.End();
    flow.At(12, FaxCallBackLine(s.user.userName, s.user.userPhone));
    flow.End();
    printer.Print("");
    // "MESSAGE:" and the message's first line below the footer only after long values above.
    printer.SetFontSize(14);
    printer.SetFontBold(true);
    flow.EnsureRoom();
    printer.SetFontSize(12);
    printer.SetFontBold(false);
    printer.Tab(12);
    printer.SetFontSize(14);
    printer.SetFontBold(true);
    printer.Print("MESSAGE:");
    printer.SetFontSize(12);
    printer.SetFontBold(false);
    printer.Print("");
    flow.EnsureRoom();

    printer.Tab(kFaxBodyColumn);
    PrinterSurface surface(printer, [&] { PrintFaxFooter(s, printer); });
    LayOutFaxMessage(message, surface);

    PrintFaxFooter(s, printer);
}

}  // namespace tmm::forms
