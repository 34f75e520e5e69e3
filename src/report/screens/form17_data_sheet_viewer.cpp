#include "report/screens/form17_data_sheet_viewer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "report/drawing_log_reader.h"
#include "report/logo_picture.h"
#include "report/rtf_writer.h"
#include "report/screens/document_save.h"
#include "report/screens/printout_footer.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/state.h"
#include "report/screens/data_sheet_replay.h"
#include "shell/screens/form3_main_menu.h"
#include "ui/bitmap_file.h"
#include "ui/printer.h"

namespace tmm::report {
namespace fs = std::filesystem;

namespace {

constexpr const char* kViewerTitle = "Drawing Display";
// The data sheet document in the working folder, moved by a save as RTF.
constexpr const char* kDocumentName = "DATA.RTF";

// Why a log that did not reach its end record is not the whole sheet; nothing for a whole one.
std::optional<std::string> WhyNotWhole(const report::DrawingLog& log) {
    using O = report::DrawingLog::Outcome;
    switch (log.outcome) {
        case O::Complete: return std::nullopt;
        case O::Missing: return "its drawing file CONDENSED.DAT is missing";
        case O::Unreadable: return "its drawing file CONDENSED.DAT cannot be read";
        case O::Malformed:
            return "its drawing file CONDENSED.DAT is damaged at line " + std::to_string(log.problemLine);
        case O::EndOfFile:
        case O::CutShort: break;
    }
    return "its drawing file CONDENSED.DAT ends before the end of the sheet";
}

// A log that is not printed at all: one that is not there, cannot be read or holds a damaged record.
bool Unprintable(const report::DrawingLog& log) {
    using O = report::DrawingLog::Outcome;
    return log.outcome == O::Missing || log.outcome == O::Unreadable || log.outcome == O::Malformed;
}

std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

}  // namespace

Form17::Form17(ui::App& app) : ui::Form(app, "Form17") {
    SetCaption(kViewerTitle);
    Move(0, 0, 13824, 9000);
    Command2.SetCaption("Redraw");
    Command2.Move(2160, 5880, 1215, 495);
    Picture1.SetBackColor(ui::vbWhite);
    Picture1.Move(0, 0, 13424, 7980);
    Picture2.SetBackColor(ui::vbWhite);
    Picture2.Move(0, 0, 13424, static_cast<int>(std::lround(13424 * 11 / 8.5)));
    Picture3.SetBackColor(ui::vbWhite);
    Picture3.Move(0, 0, 3000, 985);
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4}) {
        l->SetBorderStyle(3);  // dotted
        l->SetVisible(false);
    }
    Label1.SetCaption("Label1");
    Label1.SetAutoSize(true);
    Label1.SetVisible(false);
    VScroll1.Move(13424, 0, 255, 7980);
    Command4.SetCaption("P&rint");
    Command4.SetToolTipText("Print data sheet");
    Command3.SetCaption("&Save");
    Command3.SetToolTipText("Save data sheet to file");
    Command1.SetCaption("&Main Menu");
    Command1.SetToolTipText("Return to Main Menu");
    for (ui::CommandButton* b : {&Command4, &Command3, &Command1}) b->Move(0, 8085, 1215, 495);

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command4.OnClick = [this] { Command4_Click(); };
    Picture2.OnMouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    Picture2.OnMouseMove = [this](int b, int s, double x, double y) { Picture2_MouseMove(b, s, x, y); };
    Picture2.OnMouseUp = [this](int b, int s, double x, double y) { Picture2_MouseUp(b, s, x, y); };
    VScroll1.OnChange = [this] { VScroll1_Change(); };
    VScroll1.OnScroll = [this] { VScroll1_Change(); };
}

const State::SheetNotMade* Form17::NotMadeRecord() const {
    const State& s = app().state();
    const State::SheetNotMade& notMade = s.dataSheetNotMade;
    return notMade.why.empty() || notMade.partNumber != s.bearing.partNumber ? nullptr : &notMade;
}

bool Form17::SaidNotMade(const std::string& use, const std::string& title) {
    const State::SheetNotMade* notMade = NotMadeRecord();
    if (!notMade) return false;
    app().MsgBox("The data sheet of " + notMade->partNumber + " was not made, so there is none to " + use +
                     ": " + notMade->why,
                 ui::OkOnly | ui::Exclamation, title);
    return true;
}

report::DrawingLog Form17::ReadLog() const {
    // Through the working folder's own handle: never what another program put at its path.
    return report::ReadDrawingLog(app().state().WorkFolderFor("CONDENSED.DAT"), "CONDENSED.DAT");
}

void Form17::Form_Load() {
    // The logo every printout paints, shown at the top right of the sheet.
    ui::Picture logo = ui::LoadPicture(app().state().install.Resolve(std::string(report::kLogoPictureFile)));
    Picture3.SetPicture(logo);

    const int screenWidth = app().screen().Width(), screenHeight = app().screen().Height();
    int width, height;
    if (screenWidth / 15 <= 1024) {
        height = screenHeight - 400;
        width = static_cast<int>(std::nearbyint(0.9 * screenWidth));
    } else {
        height = screenHeight - 700;
        width = 13824;
        Picture1.SetHeight(height - 1020);
    }
    Move((screenWidth - width) / 2, 0, width, height);
    Form_Resize();
}

void Form17::Form_Resize() {
    const int frameWidth = Width() - 400;
    Picture1.Move(0, 0, frameWidth, Picture1.Height());
    VScroll1.SetLeft(frameWidth);
    Picture2.Move(Picture2.Left(), Picture2.Top(), frameWidth,
                  static_cast<int>(std::nearbyint(11 / 8.5 * frameWidth)));
    if (Width() < kMinWidth) SetWidth(kMinWidth);  // runs this handler again at the new width
    Picture1.SetLeft((Width() - Picture1.Width()) / 2);
    VScroll1.SetLeft(Picture1.Left() + Picture1.Width());
    Command1.SetLeft(Picture1.Left() + Picture1.Width() - Command1.Width());
    Command3.SetLeft(Picture1.Left() + (Picture1.Width() - Command3.Width()) / 2);
    Command4.SetLeft(Picture1.Left());
    if (Height() < kMinHeight) SetHeight(kMinHeight);
    Picture1.SetHeight(Height() - 1020);
    VScroll1.SetHeight(Picture1.Height());
    for (ui::CommandButton* b : {&Command1, &Command3, &Command4}) b->SetTop(Height() - 915);
    SetUpScrollRange(0);
}

void Form17::SetUpScrollRange(int moreThan) {
    // Heights are whole twips, so the overflow is too.
    const double overflow = static_cast<double>(Picture2.Height()) - Picture1.Height();
    if (overflow <= moreThan) return;
    // The scroll bar's values are 16-bit: a page taller than that scrolls as far as they reach.
    VScroll1.SetMax(static_cast<int>(std::min(32767.0, std::nearbyint(overflow))));
    const double large = rt::Int(overflow * 10);
    VScroll1.SetLargeChange(large < 32767 ? static_cast<int>(large) : 32767);
    VScroll1.SetSmallChange(static_cast<int>(std::min(32767.0, rt::Int(overflow / 10))));
    VScroll1.SetValue(0);
}

void Form17::Form_Activate() {
    ReplaySheet(true);
}

void Form17::Form_Deactivate() {
    // Each later opening is a new activation, which shows the sheet processed last.
    Hide();
}

void Form17::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    cancel = 1;
    Command1_Click();
}

void Form17::Command1_Click() {
    VScroll1.SetValue(0);
    app().form<shell::Form3>();
    Hide();
}

void Form17::Command2_Click() {
    ReplaySheet(false);
}

void Form17::ReplaySheet(bool fullPage) {
    ui::Canvas& c = Picture2.canvas();
    c.Cls();
    const int frameWidth = Width() - 400;
    // Centred as the resize places it, so a replay never shifts the page sideways.
    Picture1.Move((Width() - frameWidth) / 2, 0, frameWidth, Picture1.Height());
    VScroll1.SetLeft(Picture1.Left() + Picture1.Width());
    Picture2.Move(Picture2.Left(), Picture2.Top(), frameWidth,
                  static_cast<int>(std::nearbyint(11 / 8.5 * frameWidth)));
    if (fullPage) {
        c.Scale(0, 11, 8.5, 0);
        sheetZoomFactor = 1;
    }
    // The logo keeps its size in twips whatever the zoom.
    Picture3.Move(static_cast<int>(std::lround(c.ToDeviceX(6.02))),
                  static_cast<int>(std::lround(c.ToDeviceY(11))), Picture3.Width(), Picture3.Height());

    // A page without a sheet says why, in place of one.
    const auto noSheet = [&](const std::string& why) {
        noSheetOnView_ = why;
        Picture2.Refresh();
        app().MsgBox(why, ui::OkOnly | ui::Exclamation, kViewerTitle);
    };
    noSheetOnView_.clear();
    // The bearing was processed but its sheet was not made: that is said, as the processor said
    // it, rather than a file of the sheet being missing.
    if (const State::SheetNotMade* notMade = NotMadeRecord())
        return noSheet("The data sheet of " + notMade->partNumber + " was not made: " + notMade->why);
    if (const std::string gone = app().state().NoticeWorkFolderGone(); !gone.empty()) return noSheet(gone);
    // Told at start-up as well: no data sheet is made, so there is none to show.
    if (app().state().folders.work.empty())
        return noSheet(
            "Tarnova MM has no folder for its working files, so it cannot make or show data sheets.");
    const report::DrawingLog log = ReadLog();
    SheetReplayStyle style;
    if (!fullPage) style.fontScale = sheetZoomFactor;
    ReplayDrawingLog(log, c, style);
    Picture2.Refresh();
    SetUpScrollRange(10);
    if (Unprintable(log)) noSheetOnView_ = *WhyNotWhole(log);

    // A sheet that cannot be read, or whose log ends before "ALLDONE", shows what could be drawn
    // and says why, instead of ending or passing for the whole sheet.
    if (auto why = WhyNotWhole(log)) {
        app().MsgBox("The data sheet is incomplete and cannot be shown in full: " + *why +
                         ".\nEnter the part number again to rebuild the data sheet.",
                     ui::OkOnly | ui::Exclamation, kViewerTitle);
    }
}

void Form17::SetLine(ui::Line& l, double x1, double y1, double x2, double y2) {
    const ui::Canvas& c = Picture2.canvas();
    auto px = [&](double x) { return static_cast<int>(std::lround(c.ToDeviceX(x))); };
    auto py = [&](double y) { return static_cast<int>(std::lround(c.ToDeviceY(y))); };
    l.SetPoints(px(x1), py(y1), px(x2), py(y2));
}

void Form17::Picture2_MouseDown(int button, int /*shift*/, double x, double y) {
    if (button != ui::LeftButton) {
        isSheetZoomDragging = false;
        return;
    }
    sheetZoomStartX = static_cast<float>(x);
    sheetZoomStartY = static_cast<float>(y);
    SetLine(Line1, x, y, x, y);
    SetLine(Line4, x, y, x, y);
    isSheetZoomDragging = true;
}

void Form17::Picture2_MouseMove(int /*button*/, int /*shift*/, double x, double y) {
    if (!isSheetZoomDragging) return;
    const double sx = sheetZoomStartX, sy = sheetZoomStartY;
    SetLine(Line1, sx, sy, x, sy);
    SetLine(Line2, x, sy, x, y);
    SetLine(Line3, sx, y, x, y);
    SetLine(Line4, sx, sy, sx, y);
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4}) l->SetVisible(true);
}

void Form17::Picture2_MouseUp(int /*button*/, int /*shift*/, double x, double y) {
    if (!isSheetZoomDragging) return;
    isSheetZoomDragging = false;
    for (ui::Line* l : {&Line1, &Line2, &Line3, &Line4}) l->SetVisible(false);
    const double sx = sheetZoomStartX, sy = sheetZoomStartY;
    double w = std::abs(sx - x), h = std::abs(sy - y);
    if (w == 0 || h == 0) return;
    double horizontalMargin = 0, verticalMargin = 0;
    // Widen the rectangle to the page's proportions about its centre.
    if (w > h * 8.5 / 11) {
        h = w * 11 / 8.5;
        verticalMargin = (h - std::abs(sy - y)) / 2;
    } else {
        w = h * 8.5 / 11;
        horizontalMargin = (w - std::abs(sx - x)) / 2;
    }
    // A region too small to show is refused, and the zoom on view keeps its factor, so that a
    // later Redraw does not draw the texts at the refused factor.
    const float factor = static_cast<float>(8.5 / w);
    if (factor > 83) return;
    sheetZoomFactor = factor;
    ui::Canvas& c = Picture2.canvas();
    c.Scale(std::min(sx, x) - horizontalMargin, std::max(sy, y) + verticalMargin,
            std::min(sx, x) - horizontalMargin + w, std::max(sy, y) + verticalMargin - h);
    Command2.SetValue(true);
}

void Form17::VScroll1_Change() {
    Picture2.SetTop(-VScroll1.Value());
}

void Form17::Command4_Click() {
    if (SaidNotMade("print", "Print Data Sheet")) return;
    // Without a working folder there is no sheet to print: said as a failed print says it.
    report::DrawingLog log;
    try {
        log = ReadLog();
    } catch (const rt::RuntimeError& e) {
        app().MsgBox("The data sheet was not printed: " + Describe(e) + ".", ui::OkOnly | ui::Exclamation,
                     "Print Data Sheet");
        return;
    }
    // A sheet whose log ends early is printed only when the user asks for it knowing so.
    if (!Unprintable(log)) {
        if (auto why = WhyNotWhole(log)) {
            const int answer = app().MsgBox("The data sheet is incomplete: " + *why +
                                                ".\nPrint the part of the sheet there is?",
                                            ui::YesNo | ui::Exclamation | ui::DefaultButton2, "Print Data Sheet");
            if (answer != ui::vbYes) return;
        }
    }
    if (!CommonDialog1.AskPrinter()) return;
    PrintSheet(CommonDialog1.PrintDevice(), log);
}

void Form17::PrintSheet(const std::shared_ptr<ui::PrintDevice>& device, const report::DrawingLog& log) {
    State& s = app().state();
    ui::Printer printer(device);
    printer.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        if (Unprintable(log))
            rt::Raise(log.outcome == report::DrawingLog::Outcome::Missing ? rt::err::FileNotFound
                                                                          : rt::err::PathFileAccess,
                      *WhyNotWhole(log));
        printer.Scale(0, 11, 8.5, 0);
        printer.SetFontTransparent(true);
        if (!Picture3.picture().IsEmpty()) printer.PaintPicture(Picture3.picture(), 6.0, 10.7, 2, 0.65666);
        SheetReplayStyle style;
        style.fontSizeDelta = -1;
        style.penWidth = 3;
        ReplayDrawingLog(log, printer, style);
        PrintPageFooter(printer, s, {.left = 0.55, .right = 6.0, .top = 0.5});
        printer.EndDoc();
    } catch (const std::exception& e) {
        printer.KillDoc();
        app().MsgBox("The data sheet was not printed: " + Describe(e) + ".", ui::OkOnly | ui::Exclamation,
                     "Print Data Sheet");
    }
}

void Form17::Command3_Click() {
    State& s = app().state();
    // Neither the document nor a bitmap of the empty page is saved for a sheet that was not made.
    if (SaidNotMade("save", "Save Data Sheet")) return;
    // Looked up when the document is saved: without a working folder that save fails with its
    // message.
    std::optional<rt::FolderHandle> folder;
    const bool saved = SaveDocument(app(), CommonDialog1,
                                    {.dialogTitle = "Save Data Sheet As",
                                     .filter = "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp",
                                     .fileName = rt::UCase(rt::Trim(s.bearing.partNumber)),
                                     .notSaved = "The data sheet was not saved",
                                     .messageTitle = "Save Data Sheet",
                                     .write = [&](const fs::path& target, int type) {
                                         // The kind written follows the filter chosen, not the extension typed.
                                         if (type == 2) {
                                             // A page with no sheet on it is no picture of the sheet
                                             // (the message puts the full stop).
                                             if (!noSheetOnView_.empty()) {
                                                 std::string why = noSheetOnView_;
                                                 if (why.ends_with('.')) why.pop_back();
                                                 throw std::runtime_error(why);
                                             }
                                             ui::SavePicture(Picture2.canvas(), target, app().backend().Rasterizer());
                                         } else {
                                             folder = s.WorkFolderFor(kDocumentName);
                                             SaveRtf(*folder, target);
                                         }
                                     }});
    // The document is moved by a save: it is there again once a part number is processed.
    if (saved && folder && !folder->IsSameFile(kDocumentName, CommonDialog1.FileName())) folder->Remove(kDocumentName);
}

void Form17::SaveRtf(const rt::FolderHandle& folder, const fs::path& target) {
    State& s = app().state();
    // Nothing at all by that name: a link that leads nowhere or round in a circle is something,
    // and reading it says what is wrong with it.
    if (!folder.Has(kDocumentName)) {
        rt::Raise(rt::err::FileNotFound,
                  "the data sheet document was already saved" +
                      (s.lastSavedFileName.empty() ? std::string() : " (to " + s.lastSavedFileName + ")") +
                      "; enter the part number again to save another copy, or save the sheet as a bitmap");
    }
    // Read through the program's one file layer: never waits on what is no file, and a document
    // that cannot be read, or holds nothing, is never saved as if it were the sheet.
    const std::string bytes = folder.ReadBytes(kDocumentName);
    if (bytes.empty())
        rt::Raise(rt::err::PathFileAccess, rt::ErrorDescription(rt::err::PathFileAccess) +
                                               " (the data sheet document is empty: " +
                                               folder.Shown(kDocumentName).string() + ")");
    rt::WriteFileAtomically(target, bytes);
}

void ShowDataSheetViewer(ui::App& app) {
    // Touching the drawing area loads the viewer; the page scale is set before it shows.
    app.form<Form17>().Picture2.canvas().Scale(0, 11, 8.5, 0);
    app.form<Form17>().Show();
}

}  // namespace tmm::report
