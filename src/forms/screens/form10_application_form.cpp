/*
 * The application form window: Text1 to Text51, option groups and a check box on a tabbed dialog,
 * editing the answers in State::appForm. The Design functions place the controls, and Wire
 * connects their events. Each activation runs Restore, which fills the controls from the state
 * while restoring_ and quiet_ keep the handlers from treating that as input. Option and check box
 * clicks write their answers and filled flags into the state at once, and typing updates flags and
 * unit labels. Box texts reach the state only through CopyBack, which runs on leaving, on
 * deactivation, and before printing and saving.
 */
#include "forms/screens/form10_application_form.h"

#include <exception>

#include "forms/application_document.h"
#include "forms/application_form_units.h"
#include "forms/application_form_fields.h"
#include "forms/screens/application_printout.h"
#include "forms/screens/failure_message.h"
#include "report/screens/document_save.h"
#include "runtime/errors.h"
#include "shared/state.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "ui/printer.h"

namespace tmm::forms {
namespace {

// Background of the text box that has the focus; losing the focus returns it to the system window
// colour.
constexpr ui::Color kFocusColour = ui::RGB(255, 255, 192);

// A caption label and its box on one row.
void Row(ui::Label& label, const char* caption, int labelLeft, int labelWidth, ui::TextBox& box, const char* tip,
         int boxLeft, int top, int boxWidth) {
    label.SetCaption(caption);
    label.SetAlignment(ui::AlignRight);
    // The label sits 30 below the box's top and is 45 shorter, so its caption lines up with the
    // text inside the 300-high box.
    label.Move(labelLeft, top + 30, labelWidth, 255);
    box.SetToolTipText(tip);
    box.Move(boxLeft, top, boxWidth, 300);
}

void Unit(ui::Label& label, int left, int top) {
    // Only placed here; its caption, the unit after the box's answer, is set by Restore and
    // RefreshUnitLabel.
    label.Move(left, top + 30, 900, 255);
}

void Option(ui::OptionButton& o, const char* caption, int left, int top, int width) {
    o.SetCaption(caption);
    o.Move(left, top, width, 285);
}

}  // namespace

Form10::Form10(ui::App& app) : ui::Form(app, "Form10") {
    SetCaption("Application Form");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    SetKeyPreview(true);
    Move(0, 0, 9285, 6390);

    // Index 0 holds no box, so Text<n> is at index n and the box numbers used by the handlers,
    // FieldOfTextBox and FlagOfTextBox match the control names.
    boxes_ = {nullptr, &Text1,  &Text2,  &Text3,  &Text4,  &Text5,  &Text6,  &Text7,  &Text8,  &Text9,  &Text10,
              &Text11, &Text12, &Text13, &Text14, &Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21,
              &Text22, &Text23, &Text24, &Text25, &Text26, &Text27, &Text28, &Text29, &Text30, &Text31, &Text32,
              &Text33, &Text34, &Text35, &Text36, &Text37, &Text38, &Text39, &Text40, &Text41, &Text42, &Text43,
              &Text44, &Text45, &Text46, &Text47, &Text48, &Text49, &Text50, &Text51};

    SSTab1.Move(60, 60, 9165, 5220);
    SSTab1.SetTabsPerRow(4);  // three rows of tabs
    SSTab1.SetTabHeight(375);
    SSTab1.SetFont({"MS Sans Serif", 8, true});
    for (int t = 0; t < kTabCount; ++t) SSTab1.SetTabCaption(t, TabCaption(t));

    DesignFrom();
    DesignLoads();
    DesignAccuracy();
    DesignBearing();
    DesignOtherTabs();

    Label73.SetCaption("Red Light means Empty Data Set");
    Label73.SetForeColor(0x0000FF);
    Label73.Move(120, 5400, 4000, 255);
    Label74.SetCaption("Yellow Light means Partial Data Set");
    Label74.SetForeColor(0x00FFFF);
    Label74.Move(120, 5700, 4000, 255);
    Label75.SetCaption("Green Light means Complete Data Set");
    Label75.SetForeColor(0x00C000);
    Label75.Move(120, 6000, 4000, 255);
    for (ui::Label* l : {&Label73, &Label74, &Label75}) l->SetFontBold(true);
    Command3.SetCaption("&Save");
    Command3.SetToolTipText("Save data to file");
    Command3.Move(5280, 5640, 1215, 495);
    Command2.SetCaption("P&rint");
    Command2.SetToolTipText("Print completed form");
    Command2.Move(6600, 5640, 1215, 495);
    Command1.SetCaption("&Main Menu");
    Command1.SetToolTipText("Return to Main Menu");
    Command1.Move(7920, 5640, 1215, 495);

    // As the form is first made: no group answered, the runout and play inputs disabled.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label21, &Label22, &Label23, &Label24, &Label25,
                                                              &Label26, &Label27, &Label28, &Frame7, &Frame8,
                                                              &Frame9, &Text23, &Text24, &Text25, &Text26,
                                                              &Text27, &Text28})
        c->SetEnabled(false);
    // Tab walks the inputs tab by tab as they are declared, then the three buttons.
    int order = 0;
    for (ui::Control* c : controls())
        if (c->CanTakeFocus()) c->SetTabIndex(order++);
    // The handlers are connected only after every control is placed and given its starting state,
    // so none of the set-up calls above reaches them.
    Wire();
}

void Form10::DesignFrom() {
    Row(Label1, "NAME", 120, 1300, Text1, "Company Contact Name", 1500, 90, 3240);
    Row(Label2, "COMPANY", 120, 1300, Text2, "Company Name", 1500, 440, 3240);
    Row(Label3, "ADDRESS", 120, 1300, Text3, "Company Address Line 1", 1500, 790, 3240);
    // The second address line has no label of its own; it sits under ADDRESS.
    Text4.SetToolTipText("Company Address Line 2");
    Text4.Move(1500, 1110, 3240, 300);
    Row(Label5, "TITLE", 120, 1300, Text5, "Contact Job Title", 1500, 1460, 3240);
    Row(Label6, "PHONE #", 120, 1300, Text6, "Complete Phone Number", 1500, 1810, 3240);
    Row(Label7, "FAX #", 120, 1300, Text7, "Complete Facsimile Number", 1500, 2160, 3240);
    Row(Label8, "APPLICATION", 120, 1300, Text8, "How Bearing will be Used", 1500, 2580, 3240);
    Row(Label9, "PROJECT", 120, 1300, Text9, "Project Name", 1500, 2930, 3240);
    Row(Label10, "QUANTITY", 120, 1300, Text10, "Number of Bearings needed", 1500, 3280, 1500);

    Frame1.SetCaption("TYPE");
    Frame1.Move(4860, 90, 2535, 1575);
    Option(Option1, "EXPERIMENTAL", 120, 240, 2300);
    Option(Option2, "PROTOTYPE", 120, 500, 2300);
    Option(Option3, "PRODUCTION", 120, 760, 2300);
    Option(Option4, "SPECIAL MACHINE", 120, 1020, 2300);
    Option(Option5, "OTHER", 120, 1280, 2300);
    Frame2.SetCaption("USE");
    Frame2.Move(7440, 90, 1665, 1575);
    Option(Option6, "O.E.M.", 90, 240, 1545);
    Option(Option7, "RESALE", 90, 500, 1545);
    Option(Option8, "OWN USE", 90, 760, 1545);
    Option(Option9, "REPLACEMENT", 90, 1020, 1545);
}

void Form10::DesignLoads() {
    Frame3.SetCaption("Maximum Static Loads");
    Frame3.Move(120, 120, 4380, 1500);
    Frame4.SetCaption("Average Dynamic Loads");
    Frame4.Move(4620, 120, 4380, 1500);
    Row(Label11, "Radial", 120, 1000, Text11, "Maximum nonrotating Radial Load", 1200, 300, 1800);
    Row(Label12, "Thrust", 120, 1000, Text12, "Maximum nonrotating Thrust Load", 1200, 680, 1800);
    Row(Label13, "Moment", 120, 1000, Text13, "Maximum nonrotating Moment Load", 1200, 1060, 1800);
    Unit(Label61, 3100, 300);
    Unit(Label62, 3100, 680);
    Unit(Label63, 3100, 1060);
    Row(Label14, "Radial", 120, 1000, Text14, "Average rotating Radial Load", 1200, 300, 1800);
    Row(Label15, "Thrust", 120, 1000, Text15, "Average rotating Thrust Load", 1200, 680, 1800);
    Row(Label16, "Moment", 120, 1000, Text16, "Average rotating Moment Load", 1200, 1060, 1800);
    Unit(Label64, 3100, 300);
    Unit(Label65, 3100, 680);
    Unit(Label66, 3100, 1060);

    Check1.SetCaption("Vibration or Shock");
    Check1.SetToolTipText("Will the Bearing be exposed to Vibration or Shock?");
    Check1.Move(240, 1860, 2200, 300);
    // The description row shares the check box's line, to its right.
    Row(Label17, "Describe", 2460, 900, Text17, "Details of Shock or Vibration", 3480, 1860, 5520);

    Frame5.SetCaption("Safety Factors");
    Frame5.Move(120, 2460, 8880, 900);
    Label18.SetCaption("Factor of safety of:");
    Label18.Move(120, 420, 1700, 255);
    Text18.SetToolTipText("Desired Factor of Safety");
    Text18.Move(1860, 390, 900, 300);
    Option(Option10, "IS", 2940, 400, 700);
    Option(Option11, "IS NOT", 3720, 400, 1100);
    Label84.SetCaption("included in loads above.");
    Label84.Move(4920, 420, 2600, 255);
}

void Form10::DesignAccuracy() {
    Frame10.SetCaption("VELMAR PRECISION CLASS");
    Frame10.Move(120, 60, 4500, 3180);
    // Each caption starts with the code that Wire gives its option to store (0, 1, 2, 3, 4, 6 and
    // 8); the code 8 is the one that opens the runout boxes.
    const char* captions[] = {"0 = PRECISION CLASS 1",
                              "1 = PRECISION CLASS 1 with CLASS 4 RUNOUTS",
                              "2 = PRECISION CLASS 1 with CLASS 6 RUNOUTS",
                              "3 = PRECISION CLASS 3",
                              "4 = PRECISION CLASS 4",
                              "6 = PRECISION CLASS 6",
                              "8 = OTHER - DEFINED BELOW"};
    ui::OptionButton* classes[] = {&Option14, &Option15, &Option16, &Option17, &Option18, &Option19, &Option20};
    // The options are 400 apart, from 270 to 2670, inside the frame's 3180 height.
    for (int i = 0; i < 7; ++i) Option(*classes[i], captions[i], 120, 270 + i * 400, 4260);

    struct Pair {
        ui::Frame& frame;
        const char* caption;
        ui::Label& l1;
        const char* c1;
        ui::TextBox& t1;
        const char* tip1;
        ui::Label& u1;
        ui::Label& l2;
        const char* c2;
        ui::TextBox& t2;
        const char* tip2;
        ui::Label& u2;
    };
    // One entry per runout frame, naming its two labelled boxes and the unit label after each, so
    // that all three frames are laid out by the same loop.
    const Pair pairs[] = {
        {Frame7, "PERMISSIBLE ECCENTRICITY", Label23, "INNER", Text23,
         "Inner Race Runout \"Full Indicator Movement\"", Label67, Label24, "OUTER", Text24,
         "Outer Race Radial Runout \"Full Indicator Movement\"", Label68},
        {Frame8, "PERMISSIBLE FACE RUN-OUT", Label25, "INNER", Text25,
         "Inner Race Axial Runout \"Full Indicator Movement\"", Label69, Label26, "OUTER", Text26,
         "Outer Race Axial Runout \"Full Indicator Movement\"", Label70},
        {Frame9, "PERMISSIBLE LOOSENESS", Label27, "RADIAL", Text27, "Radial Play of Bearing(S) ", Label71,
         Label28, "AXIAL", Text28, "Axial Play of Bearing(S)", Label72},
    };
    int top = 60;
    for (const Pair& p : pairs) {
        p.frame.SetCaption(p.caption);
        p.frame.Move(4740, top, 4260, 1140);
        Row(p.l1, p.c1, 120, 900, p.t1, p.tip1, 1140, 270, 1800);
        Unit(p.u1, 3060, 270);
        Row(p.l2, p.c2, 120, 900, p.t2, p.tip2, 1140, 660, 1800);
        Unit(p.u2, 3060, 660);
        // The frames are 1140 high and stacked 1230 apart (tops 60, 1290 and 2520), leaving 90
        // between them.
        top += 1230;
    }
}

void Form10::DesignBearing() {
    Frame13.SetCaption("Prefered Size");
    Frame13.Move(120, 60, 4380, 1500);
    Row(Label77, "Bore", 120, 1100, Text38, "Bearing Inner Diameter", 1300, 300, 1700);
    Row(Label78, "O.D.", 120, 1100, Text39, "Bearing Outer Diameter", 1300, 680, 1700);
    Row(Label79, "Width", 120, 1100, Text40, "Overall Width of bearing in Axial Direction", 1300, 1060, 1700);
    Unit(Label48, 3100, 300);
    Unit(Label49, 3100, 680);
    Unit(Label50, 3100, 1060);
    Frame14.SetCaption("Envelope Dimensions");
    Frame14.Move(4620, 60, 4380, 1500);
    Row(Label42, "Min. Bore", 120, 1100, Text41, "Smallest Acceptable Inner Diameter", 1300, 300, 1700);
    Row(Label43, "Max. O.D.", 120, 1100, Text42, "Largest Acceptable Outer Diameter", 1300, 680, 1700);
    Row(Label44, "Max. Width", 120, 1100, Text43, "Maximum overall axial width", 1300, 1060, 1700);
    Unit(Label51, 3100, 300);
    Unit(Label52, 3100, 680);
    Unit(Label53, 3100, 1060);
    Row(Label80, "Preferred Type", 120, 1500, Text44,
        "Style of bearing such as \"Radial\",  \"4-Point Contact\", \"Duplexed Back-to-Back\", etc.", 1740, 1740,
        7260);
    Frame11.SetCaption("ORIENTATION");
    Frame11.Move(120, 2280, 4380, 1000);
    Option(Option21, "VERTICAL AXIS", 240, 300, 3000);
    Option(Option22, "HORIZONTAL AXIS", 240, 620, 3000);
    Frame12.SetCaption("ROTATING RACE RELATIVE TO LOAD");
    Frame12.Move(4620, 2280, 4380, 1000);
    Option(Option23, "INNER RACE", 240, 300, 3000);
    Option(Option24, "OUTER RACE", 240, 620, 3000);
}

void Form10::DesignOtherTabs() {
    Row(Label19, "Maximum RPM", 120, 2000, Text19, "Maximum expected RMP", 2280, 360, 2000);
    Row(Label20, "Minimum RPM", 120, 2000, Text20, "Minimum expected RPM", 2280, 840, 2000);

    Frame6.SetCaption("WILL THE BEARING OSCILLATE?");
    Frame6.Move(120, 120, 6000, 2200);
    Option(Option12, "Yes", 240, 360, 1200);
    Option(Option13, "No", 1560, 360, 1200);
    // These are enabled only while the oscillation answer is Yes or not yet given; see
    // Oscillation_Click and Restore.
    Row(Label21, "Angle in Degrees", 120, 1800, Text21, "Angle of Oscillation", 2040, 900, 2000);
    Row(Label22, "Frequency", 120, 1800, Text22, "Cycles per second", 2040, 1380, 2000);

    Row(Label29, "MINIMUM HOURS", 120, 2000, Text29, "Minimum Acceptable L10 Life", 2280, 360, 2400);
    Row(Label30, "AVERAGE HOURS", 120, 2000, Text30, "Average Expected Bearing L10 life", 2280, 840, 2400);
    Row(Label31, "OTHER", 120, 2000, Text31, "Alternate Life requirements", 2280, 1320, 6600);

    Row(Label32, "NORMAL OPERATING", 120, 4000, Text32, "Typical Operating Temperature", 4260, 360, 1800);
    Row(Label33, "MINIMUM", 120, 4000, Text33, "Coldest Expected Temperature", 4260, 840, 1800);
    Row(Label34, "MAXIMUM", 120, 4000, Text34, "Hottest Expected Temperature", 4260, 1320, 1800);
    Row(Label35, "DIFFERENTIAL BETWEEN SHAFT AND HOUSING", 120, 4000, Text35,
        "\"+\" is shaft hotter, \"-\" is shaft cooler than housing", 4260, 1800, 1800);
    Unit(Label38, 6180, 360);
    Unit(Label39, 6180, 840);
    Unit(Label40, 6180, 1320);
    Unit(Label41, 6180, 1800);

    Row(Label36, "PROPOSED LUBRICANT", 120, 2600, Text36, "Type , name and manufacturer of lubricant desired",
        2880, 360, 6120);
    Row(Label37, "METHOD OF APPLICATION", 120, 2600, Text37, "Initial fill, grease injection, oil bath, etc.", 2880,
        840, 6120);

    Row(Label45, "Shaft", 120, 1200, Text45, "Material or Properties of the Shaft", 1440, 360, 7560);
    Row(Label46, "Housing", 120, 1200, Text46, "Material or Properties of the Housing", 1440, 840, 7560);
    Label76.SetCaption("Include radial thicknesses in proximity to bearing");
    Label76.Move(1440, 1320, 7560, 255);

    Row(Label47, "Allowable Bearing Torque", 120, 2400, Text47, "Maximum Drive Torque Available to Rotate Bearing",
        2640, 360, 6360);
    Row(Label81, "Sealing", 120, 2400, Text48, "Are Integral Seals Required in the Bearing?", 2640, 840, 6360);
    Row(Label82, "Protective Coating", 120, 2400, Text49, "Thin Dense Chrome, Cadmium, Etc.", 2640, 1320, 6360);
    Row(Label83, "Other", 120, 2400, Text50, "Any Additional Requirements not yet Specified", 2640, 1800, 6360);

    // The remarks box takes several lines and scrolls.
    Text51.SetMultiLine(true);
    Text51.SetScrollBars(2);
    Text51.Move(120, 120, 8900, 3800);
}

void Form10::Wire() {
    for (int n = 1; n <= kTextBoxCount; ++n) {
        ui::TextBox& box = TextBoxN(n);
        // Each lambda captures its box number by value, so one handler per event serves every box.
        box.OnChange = [this, n] { TextN_Change(n); };
        box.OnGotFocus = [this, n] { TextN_GotFocus(n); };
        box.OnLostFocus = [this, n] { TextN_LostFocus(n); };
    }
    using D = ApplicationFormData;
    // For each keyword option: the answer field it writes, the text it writes there, and the index
    // of the filled flag it sets. For example, clicking Option11 stores "IS NOT" in
    // appFormSafetyFactorIncluded and sets flag 21. Options of one group share the field and the
    // flag.
    const struct {
        ui::OptionButton& o;
        std::string D::*field;
        const char* keyword;
        int flag;
    } keywords[] = {
        {Option1, &D::appFormProjectType, "EXPERIMENTAL", 11},
        {Option2, &D::appFormProjectType, "PROTOTYPE", 11},
        {Option3, &D::appFormProjectType, "PRODUCTION", 11},
        {Option4, &D::appFormProjectType, "SPECIAL MACHINE", 11},
        {Option5, &D::appFormProjectType, "OTHER", 11},
        {Option6, &D::appFormUsage, "O.E.M.", 12},
        {Option7, &D::appFormUsage, "RESALE", 12},
        {Option8, &D::appFormUsage, "OWN USE", 12},
        {Option9, &D::appFormUsage, "REPLACEMENT", 12},
        {Option10, &D::appFormSafetyFactorIncluded, "IS", 21},
        {Option11, &D::appFormSafetyFactorIncluded, "IS NOT", 21},
        {Option21, &D::appFormAxisOrientation, "VERTICAL", 51},
        {Option22, &D::appFormAxisOrientation, "HORIZONTAL", 51},
        {Option23, &D::appFormRotatingRace, "INNER", 52},
        {Option24, &D::appFormRotatingRace, "OUTER", 52},
    };
    for (const auto& k : keywords) {
        ui::OptionButton* o = &k.o;
        // The lambda copies the table's values, since the table is local to Wire and gone by the
        // time the option is clicked.
        o->OnClick = [this, o, field = k.field, keyword = k.keyword, flag = k.flag] {
            Keyword_Click(*o, field, keyword, flag);
        };
    }
    Option12.OnClick = [this] { Oscillation_Click(Option12, true); };
    Option13.OnClick = [this] { Oscillation_Click(Option13, false); };
    const std::pair<ui::OptionButton*, const char*> classes[] = {
        {&Option14, "0"}, {&Option15, "1"}, {&Option16, "2"}, {&Option17, "3"},
        {&Option18, "4"}, {&Option19, "6"}, {&Option20, "8"},
    };
    // The names o and code are captured through initialisers because a structured binding cannot
    // be captured by name before C++20.
    for (const auto& [o, code] : classes) o->OnClick = [this, o = o, code = code] { PrecisionClass_Click(*o, code); };
    Check1.OnClick = [this] { Check1_Click(); };
    Frame1.OnClick = [this] { Frame1_Click(); };
    // Any mouse movement over the tabs refreshes the lights; the position is not used.
    SSTab1.OnMouseMove = [this](int, int, double, double) { SSTab1_MouseMove(); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
}

// ------------------------------------------------------------------------------ window and leaving

void Form10::Form_Load() {
    CenterOnScreen();
}

void Form10::Form_Activate() {
    // Restore runs on each activation, so the boxes, groups and unit labels show the state as it
    // is now, including any change to the unit settings.
    Restore();
}

void Form10::Form_Deactivate() {
    // Another window of the program became active while the form was shown: what was typed is
    // kept. (Hiding the form itself also deactivates it; it is no longer visible then.)
    if (!Visible()) return;
    // Copied back before hiding, because hiding makes the form invisible and the deactivation that
    // follows then does nothing.
    CopyBack();
    Hide();
}

// Escape hides without CopyBack, so box texts typed since the last copy are dropped. Option and
// check box answers, written at their click, stay in the state. The hide's own deactivation copies
// nothing, as the form is no longer visible.
void Form10::Form_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();  // without copying back
}

void Form10::Form_QueryUnload(int& cancel, int unloadMode) {
    // The program's own end unloads the form; the user's close is Main Menu.
    if (unloadMode != ui::FormControlMenu) return;
    // Cancelling keeps the form loaded; LeaveToMainMenu only hides it.
    cancel = 1;
    LeaveToMainMenu();
}

void Form10::Command1_Click() {
    LeaveToMainMenu();
}

void Form10::LeaveToMainMenu() {
    // Copies back before hiding, for the same reason as in Form_Deactivate, then shows the main
    // menu.
    CopyBack();
    Hide();
    app().form<shell::Form3>().Show();
}

void Form10::Frame1_Click() {
    Frame1.SetWidth(3000);
    Frame1.SetHeight(3000);
}

void Form10::CopyBack() {
    State& s = app().state();
    // Every box from 1 to kTextBoxCount is written back, changed or not, so after each copy a
    // field holds exactly its box's text.
    for (int n = 1; n <= kTextBoxCount; ++n) {
        std::string& field = FieldOfTextBox(s, n);
        field = TextBoxN(n).Text();
        // What the user typed is the answer, even a text that a change of units once wrote.
        if (retyped_[static_cast<std::size_t>(n)]) AnswerRetyped(s.appForm, field);
        // Cleared so that the next CopyBack treats as retyped only the boxes changed after this
        // one.
        retyped_[static_cast<std::size_t>(n)] = false;
    }
}

// ------------------------------------------------------------------------------------- the restore

void Form10::RestoreGroup(const std::string& field, std::initializer_list<ui::OptionButton*> options,
                          std::initializer_list<const char*> keywords) {
    // An empty answer clears every option of the group with quiet_ set, so the handlers record no
    // answer. Otherwise the first option whose keyword equals the answer is set, and an answer
    // matching no keyword leaves the options as they were. Each call passes one keyword per
    // option, in the same order.
    if (field.empty()) {
        quiet_ = true;
        for (ui::OptionButton* o : options) o->SetValue(false);
        quiet_ = false;
        return;
    }
    auto k = keywords.begin();
    for (ui::OptionButton* o : options) {
        if (field == *k++) {
            o->SetValue(true);
            return;
        }
    }
}

void Form10::Restore() {
    State& s = app().state();
    ApplicationFormData& d = s.appForm;
    const UnitSettings& u = s.units;
    // Every box starts as not retyped, and restoring_ marks the SetText calls below as the
    // program's own, so TextN_Change does not mark them. The Restoring guard clears the flag when
    // Restore returns, also if a call throws.
    retyped_.fill(false);
    restoring_ = true;
    struct Restoring {
        bool& flag;
        ~Restoring() { flag = false; }
    } restoring{restoring_};
    // Opens on the first tab each time.
    SSTab1.SetTab(0);
    for (int n = 1; n <= 10; ++n) TextBoxN(n).SetText(FieldOfTextBox(s, n));
    RestoreGroup(d.appFormProjectType, {&Option1, &Option2, &Option3, &Option4, &Option5},
                 {"EXPERIMENTAL", "PROTOTYPE", "PRODUCTION", "SPECIAL MACHINE", "OTHER"});
    RestoreGroup(d.appFormUsage, {&Option6, &Option7, &Option8, &Option9},
                 {"O.E.M.", "RESALE", "OWN USE", "REPLACEMENT"});
    for (int n = 11; n <= 16; ++n) TextBoxN(n).SetText(FieldOfTextBox(s, n));
    // The unit captions are set to the plain units first; RefreshUnitLabel below replaces them
    // once each box's text is in.
    for (ui::Label* l : {&Label61, &Label62, &Label64, &Label65}) l->SetCaption(u.unitLabelForce);
    for (ui::Label* l : {&Label63, &Label66}) l->SetCaption(u.unitLabelMoment);
    // YES and NO set the check box with its handler active. An empty answer unchecks it quietly,
    // so the question stays unanswered, and any other text leaves the check box as it was.
    if (d.appFormShockPresent == "YES") {
        Check1.SetValue(ui::Checked);
    } else if (d.appFormShockPresent == "NO") {
        Check1.SetValue(ui::Unchecked);
    } else if (d.appFormShockPresent.empty()) {
        quiet_ = true;
        Check1.SetValue(ui::Unchecked);
        quiet_ = false;
    }
    Text17.SetText(d.appFormShockDetails);
    Text18.SetText(d.appFormSafetyFactor);
    RestoreGroup(d.appFormSafetyFactorIncluded, {&Option10, &Option11}, {"IS", "IS NOT"});
    Text19.SetText(d.appFormMaxRpm);
    Text20.SetText(d.appFormMinRpm);
    RestoreGroup(d.appFormOscillates, {&Option12, &Option13}, {"YES", "NO"});
    if (d.appFormOscillates.empty()) {
        // Unanswered: the angle and frequency stay open for input.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Text21, &Text22, &Label21, &Label22})
            c->SetEnabled(true);
    }
    Text21.SetText(d.appFormOscillationAngle);
    Text22.SetText(d.appFormOscillationFreq);
    // An unanswered precision class becomes "0" in the state itself, so the first class is chosen
    // and that default is what gets saved and printed.
    if (d.appFormPrecisionClass.empty()) d.appFormPrecisionClass = "0";
    RestoreGroup(d.appFormPrecisionClass, {&Option14, &Option15, &Option16, &Option17, &Option18, &Option19, &Option20},
                 {"0", "1", "2", "3", "4", "6", "8"});
    // The runout boxes are filled after the precision class group is set, so the stored runout
    // texts are what they show.
    for (int n = 23; n <= 28; ++n) TextBoxN(n).SetText(FieldOfTextBox(s, n));
    for (ui::Label* l : {&Label67, &Label68, &Label69, &Label70, &Label71, &Label72}) l->SetCaption(u.unitLabelLength);
    for (int n = 29; n <= 31; ++n) TextBoxN(n).SetText(FieldOfTextBox(s, n));
    for (ui::Label* l : {&Label38, &Label39, &Label40, &Label41}) l->SetCaption(u.unitLabelTemperature);
    for (int n = 32; n <= 44; ++n) TextBoxN(n).SetText(FieldOfTextBox(s, n));
    for (ui::Label* l : {&Label48, &Label49, &Label50, &Label51, &Label52, &Label53}) l->SetCaption(u.unitLabelLength);
    // The same boxes as the table in RefreshUnitLabel; each label becomes the unit after that
    // box's restored answer.
    for (int n : {11, 12, 13, 14, 15, 16, 23, 24, 25, 26, 27, 28, 32, 33, 34, 35, 38, 39, 40, 41, 42, 43})
        RefreshUnitLabel(n);
    RestoreGroup(d.appFormAxisOrientation, {&Option21, &Option22}, {"VERTICAL", "HORIZONTAL"});
    RestoreGroup(d.appFormRotatingRace, {&Option23, &Option24}, {"INNER", "OUTER"});
    for (int n = 45; n <= 51; ++n) TextBoxN(n).SetText(FieldOfTextBox(s, n));
    // The flags of the groups follow their fields, and the boxes that an answer can count as
    // filled follow their text and that answer.
    SyncKeywordFlags(d);
    // Shock details, angle and frequency count as filled according to the answers they depend on,
    // so their flags are recomputed after those answers are restored.
    for (int n : {17, 21, 22}) d.appFormFilledFlags[FlagOfTextBox(n)] = TextBoxFlag(d, n, TextBoxN(n).Text());
    RefreshTabLights();
}

void Form10::RefreshTabLights() {
    const State& s = app().state();
    for (int t = 0; t < kTabCount; ++t) {
        const TabLight light = LightOfTab(s.appForm, t);
        // Each tab's light comes from the filled flags through LightOfTab; the icon for that light
        // is found under the install directory and set as the tab's picture.
        SSTab1.SetTabPicture(t, app().ScreenPicture(s.install.Resolve(std::string(LightIcon(light)))));
    }
}

void Form10::SSTab1_MouseMove() {
    RefreshTabLights();
}

// ---------------------------------------------------------------------------- boxes and groups

void Form10::TextN_Change(int n) {
    ApplicationFormData& d = app().state().appForm;
    // Only a change made while Restore is not running counts as typing; CopyBack then passes that
    // box's answer to AnswerRetyped.
    if (!restoring_) retyped_[static_cast<std::size_t>(n)] = true;
    // The box's filled flag and unit label follow each change, before the text reaches the state.
    d.appFormFilledFlags[FlagOfTextBox(n)] = TextBoxFlag(d, n, TextBoxN(n).Text());
    RefreshUnitLabel(n);
}

void Form10::RefreshUnitLabel(int n) {
    const UnitSettings& u = app().state().units;
    struct UnitBox {
        int box;
        ui::Label Form10::*label;
        std::string UnitSettings::*unit;
    };
    static constexpr UnitBox kUnitBoxes[] = {
        {11, &Form10::Label61, &UnitSettings::unitLabelForce},  {12, &Form10::Label62, &UnitSettings::unitLabelForce},
        {13, &Form10::Label63, &UnitSettings::unitLabelMoment}, {14, &Form10::Label64, &UnitSettings::unitLabelForce},
        {15, &Form10::Label65, &UnitSettings::unitLabelForce},  {16, &Form10::Label66, &UnitSettings::unitLabelMoment},
        {23, &Form10::Label67, &UnitSettings::unitLabelLength}, {24, &Form10::Label68, &UnitSettings::unitLabelLength},
        {25, &Form10::Label69, &UnitSettings::unitLabelLength}, {26, &Form10::Label70, &UnitSettings::unitLabelLength},
        {27, &Form10::Label71, &UnitSettings::unitLabelLength}, {28, &Form10::Label72, &UnitSettings::unitLabelLength},
        {32, &Form10::Label38, &UnitSettings::unitLabelTemperature},
        {33, &Form10::Label39, &UnitSettings::unitLabelTemperature},
        {34, &Form10::Label40, &UnitSettings::unitLabelTemperature},
        {35, &Form10::Label41, &UnitSettings::unitLabelTemperature},
        {38, &Form10::Label48, &UnitSettings::unitLabelLength}, {39, &Form10::Label49, &UnitSettings::unitLabelLength},
        {40, &Form10::Label50, &UnitSettings::unitLabelLength}, {41, &Form10::Label51, &UnitSettings::unitLabelLength},
        {42, &Form10::Label52, &UnitSettings::unitLabelLength}, {43, &Form10::Label53, &UnitSettings::unitLabelLength},
    };
    // Looks the box up in the table; boxes without a unit label, such as 17 or 51, change nothing.
    // For box 13, Label63 shows the moment unit unless the answer names its own.
    for (const UnitBox& b : kUnitBoxes)
        if (b.box == n) (this->*b.label).SetCaption(UnitAfterAnswer(TextBoxN(n).Text(), u.*b.unit));
}

void Form10::TextN_GotFocus(int n) {
    TextBoxN(n).SetBackColor(kFocusColour);
}

void Form10::TextN_LostFocus(int n) {
    TextBoxN(n).SetBackColor(ui::SysWindowBackground);
}

void Form10::Keyword_Click(ui::OptionButton& option, std::string ApplicationFormData::*field, const char* keyword,
                           int flag) {
    // The handler acts only for an option that is now on, and not while quiet_ is set.
    if (quiet_ || !option.Value()) return;
    ApplicationFormData& d = app().state().appForm;
    d.*field = keyword;
    // Once any option of the group is chosen, the group counts as filled.
    d.appFormFilledFlags[static_cast<std::size_t>(flag)] = 1;
}

void Form10::Check1_Click() {
    if (quiet_) return;
    ApplicationFormData& d = app().state().appForm;
    d.appFormShockPresent = Check1.Value() == ui::Checked ? "YES" : "NO";
    // Flag 22 marks the shock question as answered, ticked or not.
    d.appFormFilledFlags[22] = 1;
    // Not ticked: the details count as filled; ticked: they count when written.
    d.appFormFilledFlags[FlagOfTextBox(17)] = TextBoxFlag(d, 17, Text17.Text());
}

void Form10::Oscillation_Click(ui::OptionButton& option, bool oscillates) {
    if (quiet_ || !option.Value()) return;
    // The angle and frequency are open only for Yes. Their flags are recomputed below because
    // whether they count as filled depends on this answer.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Text21, &Text22, &Label21, &Label22})
        c->SetEnabled(oscillates);
    ApplicationFormData& d = app().state().appForm;
    d.appFormOscillates = oscillates ? "YES" : "NO";
    d.appFormFilledFlags[25] = 1;
    for (int n : {21, 22}) d.appFormFilledFlags[FlagOfTextBox(n)] = TextBoxFlag(d, n, TextBoxN(n).Text());
}

void Form10::PrecisionClass_Click(ui::OptionButton& option, const char* code) {
    if (quiet_ || !option.Value()) return;
    ApplicationFormData& d = app().state().appForm;
    d.appFormPrecisionClass = code;
    // Code 8 opens the eccentricity, face run-out and looseness inputs and empties their six boxes
    // for the user's values; every other code closes them and writes "Catalog" into all six.
    const bool own = d.appFormPrecisionClass == "8";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label23, &Label24, &Label25, &Label26, &Label27,
                                                              &Label28, &Text23, &Text24, &Text25, &Text26,
                                                              &Text27, &Text28, &Frame7, &Frame8, &Frame9})
        c->SetEnabled(own);
    d.appFormFilledFlags[28] = 1;
    for (int n = 23; n <= 28; ++n) TextBoxN(n).SetText(own ? "" : "Catalog");
}

// ---------------------------------------------------------------------------------- print and save

void Form10::Command2_Click() {
    // The printout reads the state, so the boxes are copied back first. A cancelled printer dialog
    // ends here silently, and a dialog error is reported.
    CopyBack();
    try {
        if (!CommonDialog1.AskPrinter()) return;
    } catch (const rt::RuntimeError& e) {
        ReportFailure(app(), e, "The application form was not printed", "Print Application Form");
        return;
    }
    ui::Printer printer(CommonDialog1.PrintDevice());
    printer.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        PrintApplicationForm(app().state(), printer);
        printer.EndDoc();
    } catch (const std::exception& e) {
        // Any failure while drawing discards the unfinished document with KillDoc before the
        // message is shown.
        printer.KillDoc();
        ReportFailure(app(), e, "The application form was not printed", "Print Application Form");
    }
}

void Form10::Command3_Click() {
    State& s = app().state();
    CopyBack();
    // The boxes are copied back first so the saved file holds what they show; the writer captures
    // the state by reference and ignores its second argument.
    report::SaveDocument(app(), CommonDialog1,
                         {.filter = "Rich Text Files (*.rtf)|*.rtf",
                          .fileName = "Application Form.rtf",
                          .notSaved = "The application form was not saved",
                          .messageTitle = "Save Application Form",
                          .busy = &app().form<shell::Form2>(),
                          .write = [&s](const std::filesystem::path& target, int) { SaveApplicationForm(s, target); }});
}

}  // namespace tmm::forms
