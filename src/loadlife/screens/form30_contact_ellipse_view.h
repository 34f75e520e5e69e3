#pragma once
// The contact ellipse view: the heaviest ball of each load row of the last load-life run (load,
// stress, ellipse axes, contact angle) and a drawing of the inner-ring groove with the contact
// ellipse of the displayed row, panned with the arrow keys, zoomed with Page Up / Page Down and to
// a rectangle dragged with the left button (closer than the keys go, as far as the drawing stays
// sound). Closing the window unloads it.
#include <cstdint>
#include <string>

#include "loadlife/contact_ellipse.h"
#include "ui/app.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tmm::loadlife {

class form30 : public ui::Form {
public:
    explicit form30(ui::App& app);

    ui::PictureBox Picture1{*this, "Picture1"};
    ui::Shape Shape1{Picture1, "Shape1"};  // the zoom rectangle
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label9{Frame1, "Label9"}, Label3{Frame1, "Label3"}, Label4{Frame1, "Label4"};
    ui::Label Label5{Frame1, "Label5"}, Label11{Frame1, "Label11"};
    ui::OptionButton Option1{Frame1, "Option1"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::Label Label10{Frame2, "Label10"}, Label6{Frame2, "Label6"}, Label7{Frame2, "Label7"};
    ui::Label Label8{Frame2, "Label8"}, Label12{Frame2, "Label12"};
    ui::OptionButton Option2{Frame2, "Option2"};
    ui::Frame Frame3{*this, "Frame3"};
    ui::Label Label1{Frame3, "Label1"}, Label2{Frame3, "Label2"}, Label13{Frame3, "Label13"};
    ui::CommandButton Command2{*this, "Command2"};  // "Return"
    ui::CommandButton Command1{*this, "Command1"};  // "Redraw", below the client area
    ui::TextBox Text1{*this, "Text1"}, Text2{*this, "Text2"}, Text3{*this, "Text3"}, Text4{*this, "Text4"};

    // The view of Picture1 in inches (height negative: y grows upward).
    double viewLeft = 0, viewTop = 0, viewWidth = 0, viewHeight = 0;
    // The heaviest ball of each row and the displayed ball's contact angle and semi-axes.
    std::int16_t heaviestBallRow1 = 1, heaviestBallRow2 = 1;
    float ellipseContactAngleRad = 0, ellipseMajorAxisIn = 0, ellipseMinorAxisIn = 0;
    bool zoomDragActive = false;
    double zoomDragStartX = 0, zoomDragStartY = 0;

    // Runs the drawing on Picture1 in the current view.
    void Redraw();
    // The zoom and pan keys of the picture.
    void Picture1_KeyDown(int& keyCode, int shift);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void ShowRow(int row);
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void PlaceShape(double left, double top, double width, double height);
    void ShowViewWidth();
    // Puts the view on the ball and race of the current bearing, unless it already shows them.
    void StartViewOnBearing();

    // The bearing the view was started on: its part number, ball and pitch diameters.
    bool viewStarted_ = false;
    std::string viewPartNumber_;
    double viewBallDiameterIn_ = 0, viewPitchDiameterIn_ = 0;
    // What the drawing is built from: the bearing, the displayed ball and the current view.
    ContactEllipseInputs DrawingInputs() const;
};

}  // namespace tmm::loadlife
