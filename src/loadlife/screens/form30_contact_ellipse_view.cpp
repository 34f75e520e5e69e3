#include "loadlife/screens/form30_contact_ellipse_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "loadlife/contact_ellipse.h"
#include "loadlife/load_life.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "runtime/numbers.h"
#include "shared/state.h"

namespace tmm::loadlife {
namespace {

constexpr double kPi = 3.14159265359;
// How far, in twips, any part of the drawing may reach from the picture's corner: far inside the
// range a painter draws true (coordinates far beyond it are clamped, which bends the lines that
// reach there), and where the view's numbers still hold many digits below a twip.
constexpr double kFarthestDrawingTwips = 1e7;
constexpr ui::Color kBlue = 0xFF0000;
constexpr ui::Color kWhite = 0xFFFFFF;

ui::Color Palette(int index) {
    switch (index) {
    case 1: return ui::RGB(0, 0, 128);
    case 2: return ui::RGB(0, 128, 0);
    case 4: return ui::RGB(128, 0, 0);
    default: return ui::RGB(0, 0, 0);
    }
}

// The values sit on their frame's colour (blue for the displayed row), without a band of their own.
void DataLabels(std::initializer_list<ui::Label*> labels) {
    int top = 240;
    for (ui::Label* l : labels) {
        l->SetBackStyle(0);
        l->Move(120, top, 2775, 240);
        top += 240;
    }
}

// The angle of a contact-angle text in degrees, or nothing when the text is not a number.
std::optional<double> AngleOf(const std::string& text) {
    if (!rt::IsNumeric(text)) return std::nullopt;
    return rt::CDbl(text);
}

// The narrowest square view (inches) about `centre` in which every part of `drawing` stays within
// kFarthestDrawingTwips of a picture `pictureTwips` wide. A view narrower than this would draw
// parts of the drawing out of the painter's range, or leave the view's width to rounding.
double NarrowestSoundView(const ContactEllipseDrawing& drawing, Point centre, double pictureTwips) {
    double reach = 0;  // inches from the centre, along x or y
    auto at = [&](Point p, double radius = 0) {
        reach = std::max({reach, std::fabs(p.x - centre.x) + radius, std::fabs(p.y - centre.y) + radius});
    };
    for (const ViewPrimitive& p : drawing.items) {
        switch (p.kind) {
        case ViewPrimitive::Kind::Line:
            at(p.from);
            at(p.to);
            break;
        case ViewPrimitive::Kind::Arc: at(p.centre, p.radius); break;
        case ViewPrimitive::Kind::Text: at(p.at); break;
        }
    }
    // A twip of the view must stay many steps of a double above the centre's own rounding.
    const double rounding = 1e-9 * std::max({1.0, std::fabs(centre.x), std::fabs(centre.y)});
    return std::max(reach * pictureTwips / (kFarthestDrawingTwips - pictureTwips), rounding);
}

}  // namespace

form30::form30(ui::App& app) : ui::Form(app, "form30") {
    SetCaption("Compressive Stress");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 9195, 6180);
    // The zoom and pan keys reach the picture whichever control has the focus.
    SetKeyPreview(true);

    Picture1.Move(0, 120, 6000, 6000);
    Picture1.SetBackColor(0xE0E0E0);
    Picture1.SetToolTipText("Simulated Display of heaviest loaded ball for chosen row");
    Picture1.SetTabIndex(0);
    Shape1.SetVisible(false);

    const ui::Font bold{"MS Sans Serif", 8.25, true};
    Frame1.SetCaption("Contact Stress Row 1");
    Frame1.SetToolTipText("Row 1 data");
    Frame1.Move(6120, 0, 3015, 1815);
    Frame1.SetFont(bold);
    DataLabels({&Label9, &Label3, &Label4, &Label5, &Label11});
    Option1.SetCaption("Show yes/no");
    Option1.SetToolTipText("Display row 1");
    Option1.Move(120, 1440, 1335, 255);
    Frame2.SetCaption("Contact Stress Row 2");
    Frame2.SetToolTipText("Row 2 Data");
    Frame2.Move(6120, 1920, 3015, 1815);
    Frame2.SetFont(bold);
    DataLabels({&Label10, &Label6, &Label7, &Label8, &Label12});
    Option2.SetCaption("Show yes/no");
    Option2.SetToolTipText("Display row 2");
    Option2.Move(120, 1440, 1335, 255);
    Frame3.SetCaption("Instructions");
    Frame3.SetToolTipText("Diagram Instructions");
    Frame3.Move(6120, 3840, 3015, 1695);
    Label1.SetCaption("Use Left and Right Arrow to move diagram");
    Label2.SetCaption("Use Up and Down Arrow to move diagram");
    Label13.SetCaption("Use 'Page-Up' and 'Page Down' to Enlarge or Shrink diagram");
    Label1.Move(120, 240, 2775, 375);
    Label2.Move(120, 660, 2775, 375);
    Label13.Move(120, 1080, 2775, 495);
    for (ui::Label* l : {&Label1, &Label2, &Label13}) l->SetWordWrap(true);

    Command2.SetCaption("Return");
    Command2.SetToolTipText("Return to Load Life Screen");
    Command2.Move(6960, 5640, 1215, 495);
    Command1.SetCaption("Redraw");
    Command1.SetToolTipText("Refresh screen after data changes");
    Command1.Move(6960, 6360, 1215, 495);
    int left = 720;
    for (ui::TextBox* t : {&Text1, &Text2, &Text3, &Text4}) {
        t->Move(left, 6360, 1215, 285);
        left = left == 720 ? 2280 : left == 2280 ? 3600 : 5040;
    }
    // The redraw button and the boxes lie below the client area, out of sight: Tab passes them by.
    for (ui::Control* below : std::initializer_list<ui::Control*>{&Command1, &Text1, &Text2, &Text3, &Text4})
        below->SetTabStop(false);

    Command1.OnClick = [this] { Redraw(); };
    Command2.OnClick = [this] { Hide(); };
    Option1.OnClick = [this] {
        Option2.SetValue(false);
        ShowRow(1);
        Redraw();
    };
    Option2.OnClick = [this] {
        Option1.SetValue(false);
        ShowRow(2);
        Redraw();
    };
    Picture1.OnClick = [this] { Redraw(); };
    Picture1.OnMouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture1.OnMouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    Picture1.OnMouseUp = [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); };
    Text1.OnLostFocus = [this] { Redraw(); };
    Text2.OnLostFocus = [this] { Redraw(); };
}

void form30::Form_Load() {
    Move((app().screen().Width() - Width()) / 2, (app().screen().Height() - Height()) / 2, Width(), Height());
    StartViewOnBearing();
    Option1.SetValue(true);
}

void form30::StartViewOnBearing() {
    const BearingRecord& b = app().state().bearing;
    const double D = b.ballDiameterIn, Pd = b.pitchDiameterIn;
    // Return only hides the window: opened again for another bearing, a view left on the last
    // one's ball would show an empty drawing.
    if (viewStarted_ && viewPartNumber_ == b.partNumber && viewBallDiameterIn_ == D && viewPitchDiameterIn_ == Pd)
        return;
    viewStarted_ = true;
    viewPartNumber_ = b.partNumber;
    viewBallDiameterIn_ = D;
    viewPitchDiameterIn_ = Pd;
    viewLeft = Pd / 2 - 2 * D;
    viewTop = 1.25 * D;
    viewWidth = 2.5 * D;
    viewHeight = -2.5 * D;
    ShowViewWidth();
}

void form30::ShowViewWidth() {
    Text3.SetText(rt::GeneralText(viewWidth));
}

void form30::Form_Activate() {
    const State& s = app().state();
    // Left open while the bearing or the load case changed, or after a run that failed: the loads
    // and stresses are not those of the inputs in force.
    if (!WhyNoRunResult(s).empty()) {
        CloseAnalysesNotCurrent(app(), *this, "Compressive Stress");
        return;
    }
    const SolverResults& out = s.solverOut;
    const bool radial = s.bearing.styleLetter == "C";
    Picture1.canvas().Cls();
    StartViewOnBearing();
    SetCaption("Compressive Stress for " + s.bearing.partNumber);
    const int balls = out.RunBallCount();
    heaviestBallRow1 = HeaviestBall(out, 1, balls);
    heaviestBallRow2 = HeaviestBall(out, 2, balls);

    struct RowLabels {
        ui::Label *load, *stress, *major, *minor, *angle;
    };
    const RowLabels rows[2] = {{&Label9, &Label3, &Label4, &Label5, &Label11},
                               {&Label10, &Label6, &Label7, &Label8, &Label12}};
    double loads[2] = {0, 0};
    for (int row = 1; row <= 2; ++row) {
        const int h = row == 1 ? heaviestBallRow1 : heaviestBallRow2;
        const RowLabels& l = rows[row - 1];
        const bool known = out.ballLoadsLbf.balls() >= h;
        const double load = known ? out.ballLoadsLbf(row, h) : 0;
        loads[row - 1] = load;
        const float stress = known ? out.innerMaxStressesPsi(row, h) : 0;
        const float major = known ? out.innerSemiMajorAxesIn(row, h) : 0;
        const float minor = known ? out.innerSemiMinorAxesIn(row, h) : 0;
        const std::string angle = known ? out.ballContactAngleTexts(row, h) : std::string();
        l.load->SetCaption("Max. Ball Load = " + rt::Format(load, "#,###.0") + " lbs.");
        l.stress->SetCaption("Maximum Avg. Stress = " + rt::Format(stress, "###,###") + " psi");
        l.major->SetCaption("Ellipse Major Axis = " + rt::Format(static_cast<float>(2 * major), "0.0000") + " in.");
        l.minor->SetCaption("Ellipse Minor Axis = " + rt::Format(static_cast<float>(2 * minor), "0.0000") + " in.");
        // A text that is not a number (no angle for that ball) stands as it is, without a degree sign.
        const auto degrees = AngleOf(angle);
        l.angle->SetCaption("Contact Angle = " + (row == 1 && radial ? std::string("0\u00B0")
                                                  : degrees ? rt::Format(*degrees, "##.00") + "\u00B0"
                                                            : angle));
    }
    const bool row1 = loads[0] != 0, row2 = loads[1] != 0;
    Option1.SetEnabled(row1);
    Option2.SetEnabled(row2);
    int chosen = Option2.Value() ? 2 : 1;
    if (!row1) chosen = 2;
    if (chosen == 2 && !row2) chosen = 1;
    (chosen == 1 ? Option2 : Option1).SetValue(false);
    (chosen == 1 ? Option1 : Option2).SetValue(true);
    ShowRow(chosen);
    Redraw();
}

void form30::ShowRow(int row) {
    const State& s = app().state();
    const SolverResults& out = s.solverOut;
    const int h = row == 1 ? heaviestBallRow1 : heaviestBallRow2;
    const bool known = out.ballLoadsLbf.balls() >= h;
    // An angle that is not a number (no angle for that ball) is drawn as 0.
    const auto degrees = known ? AngleOf(out.ballContactAngleTexts(row, h)) : std::nullopt;
    ellipseContactAngleRad =
        row == 1 && s.bearing.styleLetter == "C" ? 0.0f : static_cast<float>(degrees.value_or(0) * kPi / 180);
    ellipseMajorAxisIn = known ? out.innerSemiMajorAxesIn(row, h) : 0;
    ellipseMinorAxisIn = known ? out.innerSemiMinorAxesIn(row, h) : 0;

    struct RowControls {
        ui::Frame* frame;
        ui::OptionButton* option;
        std::array<ui::Label*, 5> labels;
        const char* caption;
    };
    const RowControls rows[2] = {{&Frame1, &Option1, {&Label9, &Label3, &Label4, &Label5, &Label11}, "Contact Stress Row 1"},
                                 {&Frame2, &Option2, {&Label10, &Label6, &Label7, &Label8, &Label12}, "Contact Stress Row 2"}};
    for (int i = 0; i < 2; ++i) {
        const bool shown = i + 1 == row;
        const RowControls& r = rows[i];
        const ui::Color back = shown ? kBlue : ui::SysButtonFace, fore = shown ? kWhite : ui::SysButtonText;
        r.frame->SetBackColor(back);
        r.frame->SetForeColor(fore);
        r.frame->SetCaption(std::string(r.caption) + (shown ? " Displayed" : ""));
        for (ui::Label* l : r.labels) l->SetForeColor(fore);
        r.option->SetBackColor(back);
        r.option->SetForeColor(fore);
    }
}

ContactEllipseInputs form30::DrawingInputs() const {
    const BearingRecord& b = app().state().bearing;
    ContactEllipseInputs in;
    in.ballDiameterIn = b.ballDiameterIn;
    in.grooveRadiusIn = b.grooveRadiusIn;
    in.pitchDiameterIn = b.pitchDiameterIn;
    in.refDiameter1In = b.refDiameter1In;
    in.nominalContactAngleRad = b.nominalContactAngleRad;
    in.crossSectionMm = b.crossSectionMm;
    in.contactAngleRad = ellipseContactAngleRad;
    in.semiMajorIn = ellipseMajorAxisIn;
    in.semiMinorIn = ellipseMinorAxisIn;
    in.viewLeft = viewLeft;
    in.viewWidth = viewWidth;
    return in;
}

void form30::Redraw() {
    ui::Canvas& c = Picture1.canvas();
    c.Cls();
    c.Scale(viewLeft, viewTop, viewLeft + viewWidth, viewTop + viewHeight);
    c.SetDrawWidth(1);
    c.SetDrawStyle(ui::DrawStyle::Solid);
    c.SetForeColor(ui::vbBlack);
    const ContactEllipseDrawing drawing = BuildContactEllipseView(DrawingInputs());
    for (const ViewPrimitive& p : drawing.items) {
        const ui::Color colour = Palette(p.colour);
        switch (p.kind) {
        case ViewPrimitive::Kind::Line:
            c.SetDrawStyle(p.dashDot ? ui::DrawStyle::DashDot : ui::DrawStyle::Solid);
            c.Line(p.from.x, p.from.y, p.to.x, p.to.y, colour);
            c.SetDrawStyle(ui::DrawStyle::Solid);
            break;
        case ViewPrimitive::Kind::Arc:
            // An angle of exactly 0 would be taken as a full circle's start; the smallest step
            // above keeps it an arc.
            c.Circle(p.centre.x, p.centre.y, p.radius, colour, std::max(p.start, 1e-9), std::max(p.end, 1e-9));
            break;
        case ViewPrimitive::Kind::Text:
            c.SetFontSize(p.fontSize);
            c.SetForeColor(colour);
            c.SetCurrentX(p.at.x);
            c.SetCurrentY(p.at.y);
            c.Print(p.text, false);
            break;
        }
    }
    Picture1.Refresh();
}

void form30::Form_KeyDown(int& keyCode, int shift) {
    if (keyCode == 33 || keyCode == 34 || (keyCode >= 37 && keyCode <= 40)) {
        Picture1_KeyDown(keyCode, shift);
        keyCode = 0;
    }
}

void form30::Form_KeyPress(int& keyAscii) {
    if (keyAscii == 27) Hide();
}

void form30::Picture1_KeyDown(int& keyCode, int /*shift*/) {
    const double D = app().state().bearing.ballDiameterIn;
    const double w = viewWidth;
    switch (keyCode) {
    case 34:  // Page Down: zoom out about the centre
        if (w > 10.0) return;
        viewLeft -= 0.05 * w;
        viewTop += 0.05 * w;
        viewWidth *= 1.1;
        viewHeight *= 1.1;
        ShowViewWidth();
        break;
    case 33: {  // Page Up: zoom in about the centre
        if (w < static_cast<double>(0.1f)) return;
        viewWidth /= 1.1;
        viewHeight /= 1.1;
        viewLeft += 0.05 * viewWidth;
        viewTop -= 0.05 * viewWidth;
        ShowViewWidth();
        break;
    }
    case 38: viewTop -= 0.25 * D; break;
    case 40: viewTop += 0.25 * D; break;
    case 37: viewLeft += 0.25 * D; break;
    case 39: viewLeft -= 0.25 * D; break;
    default: return;
    }
    Redraw();
}

void form30::PlaceShape(double left, double top, double width, double height) {
    const ui::Canvas& c = Picture1.canvas();
    const ui::PointF corner = c.ToDevice(left, top);
    Shape1.Move(static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)),
                static_cast<int>(std::lround(c.LengthXToDevice(width))),
                static_cast<int>(std::lround(c.LengthYToDevice(height))));
}

void form30::Picture1_MouseDown(int button, int /*shift*/, double x, double y) {
    if (button != ui::LeftButton || zoomDragActive) return;
    const double side = viewWidth / 100;
    PlaceShape(x, y, side, side);
    Shape1.SetVisible(true);
    zoomDragActive = true;
    zoomDragStartX = x;
    zoomDragStartY = y;
}

void form30::Picture1_MouseMove(int /*button*/, int /*shift*/, double x, double y) {
    if (!zoomDragActive) return;
    PlaceShape(std::min(x, zoomDragStartX), std::max(y, zoomDragStartY), std::fabs(x - zoomDragStartX),
               std::fabs(y - zoomDragStartY));
}

void form30::Picture1_MouseUp(int /*button*/, int /*shift*/, double x, double y) {
    if (!zoomDragActive) return;
    Shape1.SetVisible(false);
    zoomDragActive = false;
    if (x == zoomDragStartX || y == zoomDragStartY) return;
    const double width = std::fabs(x - zoomDragStartX);
    const double left = std::min(x, zoomDragStartX), top = std::max(y, zoomDragStartY);
    // Closer than the zoom keys go, but no closer than the drawing stays sound, about the dragged
    // square's centre.
    const Point centre{left + width / 2, top - width / 2};
    const double narrowest =
        NarrowestSoundView(BuildContactEllipseView(DrawingInputs()), centre, static_cast<double>(Picture1.Width()));
    viewWidth = std::max(width, narrowest);
    viewLeft = width < narrowest ? centre.x - viewWidth / 2 : left;
    viewTop = width < narrowest ? centre.y + viewWidth / 2 : top;
    viewHeight = -viewWidth;
    Redraw();
}

}  // namespace tmm::loadlife
