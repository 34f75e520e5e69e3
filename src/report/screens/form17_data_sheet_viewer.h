#pragma once
// The data-sheet viewer: shows the technical data sheet of the current bearing by replaying its
// drawing-command log ("CONDENSED.DAT") onto a white letter page, scrolls it, zooms into a
// dragged rectangle, prints it and saves it (the RTF document or a bitmap of the page). It also
// holds the maker's logo that every printout paints (Picture3).
#include <filesystem>
#include <optional>
#include <string>

#include "report/drawing_log_reader.h"
#include "shared/state.h"
#include "ui/app.h"
#include "ui/common_dialog.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tmm::report {

class Form17 : public ui::Form {
public:
    explicit Form17(ui::App& app);

    ui::CommandButton Command2{*this, "Command2"};  // "Redraw", beneath the frame
    ui::PictureBox Picture1{*this, "Picture1"};     // the frame: the visible window onto the sheet
    ui::PictureBox Picture2{Picture1, "Picture2"};  // the drawing area: one letter page
    ui::PictureBox Picture3{Picture2, "Picture3"};  // the logo
    ui::Line Line4{Picture2, "Line4"};           // the zoom rectangle's sides
    ui::Line Line3{Picture2, "Line3"};
    ui::Line Line2{Picture2, "Line2"};
    ui::Line Line1{Picture2, "Line1"};
    ui::Label Label1{Picture2, "Label1"};  // sizes itself to a boxed text
    ui::VScrollBar VScroll1{*this, "VScroll1"};
    ui::CommandButton Command4{*this, "Command4"};  // "P&rint"
    ui::CommandButton Command3{*this, "Command3"};  // "&Save"
    ui::CommandButton Command1{*this, "Command1"};  // "&Main Menu"
    ui::CommonDialog CommonDialog1{*this, "CommonDialog1"};

    // Zoom state of the drawing area (page inches).
    float sheetZoomStartX = 0, sheetZoomStartY = 0;
    bool isSheetZoomDragging = false;
    float sheetZoomFactor = 1;

    // The window's smallest size in twips.
    static constexpr int kMinWidth = 9405;
    static constexpr int kMinHeight = 6795;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Resize() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Picture2_MouseMove(int button, int shift, double x, double y);
    void Picture2_MouseUp(int button, int shift, double x, double y);
    void VScroll1_Change();

    // Replays the log at the full page (activation) or at the zoom on view (Redraw).
    void ReplaySheet(bool fullPage);
    // Sets the scroll range from the part of the page below the frame when it is more than
    // `moreThan` twips; otherwise the range and value stay.
    void SetUpScrollRange(int moreThan);
    void SetLine(ui::Line& l, double x1, double y1, double x2, double y2);
    // Writes a copy of the data sheet document `source` ("DATA.RTF") to `target`.
    void SaveRtf(const rt::FolderHandle& folder, const std::filesystem::path& target);
    // Prints the sheet from `log`, the drawing-command log read when Print was pressed.
    void PrintSheet(const std::shared_ptr<ui::PrintDevice>& device, const report::DrawingLog& log);
    report::DrawingLog ReadLog() const;
    // The processor's record of why the current bearing's data sheet was not made; null when it
    // was made.
    const State::SheetNotMade* NotMadeRecord() const;
    // Says that the current bearing's sheet was not made, so there is none to `use` ("print"),
    // and returns true; false when it was made.
    bool SaidNotMade(const std::string& use, const std::string& title);

    // Why the page on view holds no sheet (none made, no working folder, a log that cannot be
    // replayed); empty when a sheet is drawn on it. Its bitmap is then not saved.
    std::string noSheetOnView_;
};

// The main menu's Data Sheet (and the search results' short-cut): the drawing area set to the
// full page, then the viewer shown.
void ShowDataSheetViewer(ui::App& app);

}  // namespace tmm::report
