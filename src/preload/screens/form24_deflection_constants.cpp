#include "preload/screens/form24_deflection_constants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "preload/deflection_constants.h"
#include "preload/screens/form26_deflection_graph.h"
#include "report/rtf_writer.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/screens/printout_footer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/converted_text.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "shell/screens/form3_main_menu.h"

namespace tmm::preload {

namespace {

constexpr const char* kCaption = "Deflection due to Load for Preloaded Bearings";
constexpr const char* kMessageTitle = "Deflection Constants";
constexpr ui::Color kLightYellow = 0xC0FFFF;
// The title bar and frame of a window, in twips.
constexpr int kWindowFrameHeight = 405;
constexpr ui::Color kDarkGreen = ui::RGB(0, 128, 0);
constexpr ui::Color kRed = ui::RGB(255, 0, 0);
constexpr ui::Color kThumbnailBlue = ui::RGB(0, 0, 128);
// The thumbnails' own scale: a hundred twips to the unit, y down.
constexpr double kThumbWidth = 16.5, kThumbHeight = 12.75;

std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e)) return r->description();
    return e.what();
}

// Up to seven significant digits, no trailing zeros: 0, 0.0005, 0.001, 0.0127.
std::string LevelText(float level) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(level));
    return buf;
}

std::string WholeLimit(double value) {
    const double whole = rt::Int(value);
    if (!(whole >= 1) || !std::isfinite(whole)) return "1";
    return rt::Format(whole, "0");
}

void Place(ui::Control& c, int left, int top, int width, int height) {
    c.Move(left, top, width, height);
}

void SetLabel(ui::Label& l, const char* text, int left, int top, int width, int height = 255) {
    l.SetCaption(text);
    l.Move(left, top, width, height);
}

void ResultBox(ui::TextBox& t, int left, int top, int width = 1455) {
    t.SetBackColor(kLightYellow);
    t.SetLocked(true);
    t.Move(left, top, width, 285);
}

// An entry box's number, read as every entry box of the program is read (blanks around it and
// thousands separators allowed), or nothing when the text is not a number.
std::optional<double> EntryNumber(const ui::TextBox& box) {
    const std::string text = rt::Trim(box.Text());
    if (!rt::IsNumeric(text)) return std::nullopt;
    try {
        return rt::CDbl(text);
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
}

// An entry's value in inches, pounds or inch-pounds from its number in the display units of `u`,
// and back.
double InternalValue(int entry, double display, const UnitSettings& u) {
    switch (entry) {
        case DeflectionEntries::kLevel:
            return display / static_cast<double>(u.factorLength);
        case DeflectionEntries::kMomentLimit:
            return display * static_cast<double>(u.factorMoment);
        default:
            return display * static_cast<double>(u.factorForce);
    }
}
double DisplayValue(int entry, double internal, const UnitSettings& u) {
    switch (entry) {
        case DeflectionEntries::kLevel:
            return internal * static_cast<double>(u.factorLength);
        case DeflectionEntries::kMomentLimit:
            return internal / static_cast<double>(u.factorMoment);
        default:
            return internal / static_cast<double>(u.factorForce);
    }
}

// The value (inches, pounds, inch-pounds) of an entry as it was given, in the units it was given
// in; nothing for words or a number beyond range.
std::optional<double> GivenValue(int entry, const DeflectionEntries::Given& given) {
    UnitSettings u;
    ApplyUnitSystem(u, given.unitSystem);
    const std::string text = rt::Trim(given.text);
    if (!u.IsApplied() || !rt::IsNumeric(text)) return std::nullopt;
    try {
        const double value = InternalValue(entry, rt::CDbl(text), u);
        if (std::isfinite(value)) return value;
    } catch (const rt::RuntimeError&) {
    }
    return std::nullopt;
}

// The smallest preload above zero the iterations of four-point bearings and pairs resolve, in
// inches: ten times the tolerance of the pairs' iteration (1e-5 in). Below it their spring rates
// come out negative or absurdly large (up to 1E+20 at 1E-9 in), and a pair's relief loads stop
// following the preload; the screen's own levels start at 0.0005 in. A radial-contact bearing's
// constants come in closed form and hold far further down.
constexpr double kSmallestIteratedPreloadIn = 1e-4;

}  // namespace

Form24::Form24(ui::App& app) : ui::Form(app, "Form24") {
    SetCaption(kCaption);
    Move(0, 0, 9315, 7440 - kWindowFrameHeight);

    Label1.SetCaption("BEARING");
    Label1.SetFont({"MS Sans Serif", 13.5, true});
    Label1.SetForeColor(0xFF0000);
    Label1.SetAutoSize(true);
    Label1.Move(3720, 0, 1365, 360);

    Frame3.SetCaption("Graph Values");
    Frame3.SetFontBold(true);
    Frame3.Move(120, 360, 3015, 2175);
    SetLabel(Label14, "Preload", 120, 260, 1320);
    Label14.SetAlignment(ui::AlignRight);
    Place(Combo2, 1560, 260, 975, 315);
    SetLabel(Label34, "in.", 2580, 300, 400);
    SetLabel(Label39, "Graphing Limits", 960, 720, 1500);
    struct LimitRow {
        ui::Label& label;
        const char* caption;
        ui::TextBox& box;
        const char* tip;
        ui::Label& unit;
        const char* unitText;
        int top;
    };
    for (const LimitRow& r : {LimitRow{Label15, "Max Radial Load", Text14, "Maximum range for radial load for graph",
                                       Label35, "lbs.", 960},
                              LimitRow{Label16, "Max Axial Load", Text15, "Maximum range for axial load for graph",
                                       Label36, "lbs.", 1320},
                              LimitRow{Label17, "Max Moment Load", Text16, "Maximum range for moment load for graph",
                                       Label37, "in.-lbs.", 1680}}) {
        SetLabel(r.label, r.caption, 60, r.top, 1440);
        r.label.SetAlignment(ui::AlignRight);
        r.box.SetToolTipText(r.tip);
        Place(r.box, 1550, r.top, 855, 285);
        SetLabel(r.unit, r.unitText, 2440, r.top, 560);
    }

    const int thumbLeft[3] = {3480, 5520, 7560};
    ui::PictureBox* thumbs[3] = {&Picture1, &Picture2, &Picture3};
    ui::Label* titles[3] = {&Label18, &Label19, &Label20};
    ui::Label* loads[3] = {&Label21, &Label22, &Label23};
    ui::Label* deltas[3] = {&Label24, &Label25, &Label26};
    const char* titleText[3] = {"Radial Deflection", "Axial Deflection", "Moment Deflection"};
    for (int i = 0; i < 3; ++i) {
        thumbs[i]->SetBackColor(ui::vbWhite);
        thumbs[i]->Move(thumbLeft[i], 600, 1650, 1275);
        thumbs[i]->canvas().Scale(0, 0, kThumbWidth, kThumbHeight);
        thumbs[i]->SetEnabled(false);
        SetLabel(*titles[i], titleText[i], thumbLeft[i] + 120, 360, 1500);
        SetLabel(*loads[i], "Load", thumbLeft[i] + 600, 1900, 600);
        loads[i]->SetFont({"MS Sans Serif", 9.75, false});
        // The Greek delta itself: a symbol font's "d" shows as a Latin letter where no such font is
        // installed.
        SetLabel(*deltas[i], "\u03B4", thumbLeft[i] - 240, 1000, 240, 300);
        deltas[i]->SetFont({"Times New Roman", 12, false});
    }
    Picture1.SetToolTipText("Click here to view and print Radial Graph");

    Command3.SetCaption("&Calculate");
    Command3.SetToolTipText("Create deflection graphs");
    Place(Command3, 120, 2640, 1215, 495);
    Command2.SetCaption("&Print");
    Place(Command2, 3600, 2640, 1215, 495);
    SetLabel(Label38, "Click on Graph to View or Print", 4920, 2760, 2800);
    Command1.SetCaption("&Main Menu");
    Command1.SetToolTipText("Return to Main Menu");
    Place(Command1, 7920, 2640, 1215, 495);

    Frame1.SetCaption("Linear values");
    Frame1.Move(0, 3480, 4095, 2895);
    struct LinearRow {
        ui::Label& label;
        const char* caption;
        ui::TextBox& box;
        ui::Label& unit;
        const char* unitText;
    };
    int top = 360;
    for (const LinearRow& r : {LinearRow{Label2, "RADIAL SPRING RATE", Text8, Label40, "lbs./ in."},
                               {Label3, "RADIAL RELIEF LOAD", Text9, Label41, "lbs."},
                               {Label4, "AXIAL SPRING RATE", Text10, Label42, "lbs./ in."},
                               {Label5, "AXIAL RELIEF LOAD", Text11, Label43, "lbs."},
                               {Label6, "MOMENT SPRING RATE", Text12, Label44, "in-lb/rad"},
                               {Label7, "MOMENT RELIEF LOAD", Text13, Label45, "in.-lbs."}}) {
        SetLabel(r.label, r.caption, 120, top + 30, 1900);
        ResultBox(r.box, 2040, top, 1215);
        SetLabel(r.unit, r.unitText, 3300, top + 30, 760);
        top += 420;
    }
    struct ResultRow {
        ui::Label& label;
        const char* caption;
        ui::TextBox& box;
    };
    Frame2.SetCaption("Non-linear values");
    Frame2.Move(4200, 3480, 5055, 2895);
    top = 360;
    for (const ResultRow& r : {ResultRow{Label8, "RADIAL CONST.", Text2}, {Label10, "MOMENT CONST. 1", Text4},
                               {Label11, "MOMENT CONST. 2", Text5}, {Label12, "INITIAL TILT", Text6},
                               {Label13, "INITAL ANGLE", Text7}}) {
        SetLabel(r.label, r.caption, 120, top + 30, 1700);
        ResultBox(r.box, 1920, top);
        top += r.box.Name() == "Text2" ? 840 : 420;
    }
    SetLabel(Label9, "AXIAL DATA PTS.", 120, 810, 1700);
    Combo1.SetBackColor(kLightYellow);
    Combo1.SetFont({"Courier New", 8, false});
    Place(Combo1, 1920, 780, 3015, 315);
    SetLabel(Label33, "Actual preload level", 120, 6600, 1600);
    Text3.SetText(".001");
    Text3.SetToolTipText("Preload in inches");
    Place(Text3, 1800, 6600, 855, 285);

    Combo2.OnClick = [this] { Combo2_Click(); };
    // A level chosen with the keys or the list may reach the box as a change of its text that
    // already selects the item (no click follows then): the level is taken all the same.
    Combo2.OnChange = [this] {
        if (settingLevel_) return;
        // A level typed that no item names is the level too: the box the calculation reads takes
        // it, and Calculate checks it as it checks a level typed there.
        if (Combo2.ListIndex() >= 0)
            Combo2_Click();
        else
            Text3.SetText(rt::Trim(Combo2.Text()));
        DropResultsNotCurrent();
    };
    Text3.OnChange = [this] {
        if (!writingEntries_) EntryGiven(DeflectionEntries::kLevel);
        DropResultsNotCurrent();
    };
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &Text14, &Text15, &Text16}) {
        c->OnGotFocus = [c] { c->SetBackColor(kLightYellow); };
        c->OnLostFocus = [c] { c->SetBackColor(ui::SysWindowBackground); };
    }
    for (ui::TextBox* limit : {&Text14, &Text15, &Text16})
        limit->OnChange = [this, limit] { Limit_Change(*limit); };
    Text14.OnKeyDown = [this](int& key, int) { Limit_KeyDown(key, Text15); };
    Text15.OnKeyDown = [this](int& key, int) { Limit_KeyDown(key, Text16); };
    Text16.OnKeyDown = [this](int& key, int) { Limit_KeyDown(key, Command3); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    for (int i = 0; i < 3; ++i) {
        thumbs[i]->OnClick = [this, i] { Thumbnail_Click(i + 1); };
        thumbs[i]->OnMouseMove = [this, i](int, int, double, double) { Thumbnail_MouseMove(i + 1); };
        // Each graph opens by keyboard too (Tab to it, Space), its captions bold while it has the focus.
        thumbs[i]->SetKeyboardClick(true);
        thumbs[i]->OnGotFocus = [this, i] { Thumbnail_MouseMove(i + 1); };
        thumbs[i]->OnLostFocus = [this] { Thumbnail_MouseMove(0); };
    }
}

void Form24::Form_Load() {
    const State& s = app().state();
    // The window's outer heights, less its title bar and frame: our forms measure the client area.
    const bool constantsShown = s.extras.showDeflectionConstants == -1;
    SetHeight((constantsShown ? 7440 : 3600) - kWindowFrameHeight);
    // Below the shortened window the constants' boxes are out of sight: out of the Tab order too.
    for (ui::Control* below : std::initializer_list<ui::Control*>{&Frame1, &Frame2, &Label33, &Text3})
        below->SetVisible(constantsShown);
    CenterOnScreen();
}

void Form24::Form_Activate() {
    State& s = app().state();
    // Set up again for another bearing, and after a change of units: the level, its unit and the
    // results of the old units would otherwise stand beside limits in the new ones. Otherwise the
    // boxes stay as the user left them, unless the entries they show were let go (File > New).
    const DeflectionEntries& kept = s.deflectionEntries;
    const bool givenKept = kept.partNumber == s.bearing.partNumber &&
                           std::any_of(kept.given.begin(), kept.given.end(), [](const auto& g) { return g.has_value(); });
    const bool givenLetGo = showsGiven_ && !givenKept;
    if (Label1.Caption() == s.bearing.partNumber && setUpUnitSystem_ == s.units.unitSystem && !givenLetGo) {
        // The same part number, processed again into another record since: the results shown are
        // not of the bearing in force, and none of them stays.
        if (resultsShown_) {
            const std::string why = WhyResultsNotCurrent();
            if (!why.empty()) {
                ClearResults();
                app().MsgBox(why, ui::OkOnly | ui::Exclamation, kMessageTitle);
            }
        }
        return;
    }
    setUpUnitSystem_ = s.units.unitSystem;
    resultsLevel_.clear();
    // Results on show that are not of the bearing and units in force go with the set-up, and the
    // screen says whose they were.
    const std::string dropped = resultsShown_ ? WhyResultsNotCurrent() : std::string();
    resultsShown_ = false;
    // Results of this bearing in these units are not shown once the screen is set up afresh, so
    // Print has none; those of another bearing or units are kept to say whose they were.
    const Currency was = WhyNotCurrent(results_, s, results_.entries);
    if (was == Currency::Current || was == Currency::NotSucceeded) results_ = ResultBasis{};
    EnableThumbnails(false);

    for (ui::TextBox* t : {&Text2, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text13})
        t->SetText("");
    Combo1.Clear();
    Combo1.SetText("");
    Combo2.Clear();
    ClearThumbnails();
    Label1.SetCaption(s.bearing.partNumber);
    const bool axialSet = s.bearing.styleLetter != "C" && s.bearing.styleLetter != "X";
    writingEntries_ = true;
    ShowEntries();
    if (s.units.unitSystem == "US" || s.units.unitSystem == "METRIC") {
        const bool us = s.units.unitSystem == "US";
        for (int i = 0; i <= 7; ++i) Combo2.AddItem(rt::Format(i * (us ? 1.0 : 25.4) / 2000, "0.0000"));
        if (const std::optional<std::string> level = GivenText(DeflectionEntries::kLevel)) {
            // The level given: the list shows the item that names it ("0.0010" for 0.001), else
            // the level itself.
            Text3.SetText(*level);
            const std::optional<double> number = EntryNumber(Text3);
            std::string shown = LevelStated(RoomOf(Combo2));
            for (const std::string& item : Combo2.items())
                if (number && rt::CDbl(item) == *number) shown = item;
            settingLevel_ = true;
            Combo2.SetText(shown);
            settingLevel_ = false;
        } else {
            Combo2.SetText("0.0000");
            // The text already selects the first level when it matches it; the level is taken either way.
            if (Combo2.ListIndex() == 0)
                Combo2_Click();
            else
                Combo2.SetListIndex(0);
        }
        Label34.SetCaption(us ? "in." : "mm");
        Label35.SetCaption(us ? "lbs." : "N");
        Label36.SetCaption(us ? "lbs." : "N");
        Label37.SetCaption(us ? "in-lbs." : "Nm");
        const std::string tip = std::string(axialSet ? "Axial preload of bearing set in " : "Diametral preload in ") +
                                (us ? "inches" : "millimeters");
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Text3, &Label14, &Combo2}) c->SetToolTipText(tip);
    }
    writingEntries_ = false;
    showsGiven_ = false;
    for (int i = 0; i < DeflectionEntries::kCount; ++i) showsGiven_ = showsGiven_ || GivenText(i).has_value();
    if (!dropped.empty()) app().MsgBox(dropped, ui::OkOnly | ui::Exclamation, kMessageTitle);
}

void Form24::Combo2_Click() {
    State& s = app().state();
    const float level = static_cast<float>(Combo2.ListIndex() * s.units.factorLength / 2000.0);
    Text3.SetText(LevelText(level));
    // A level of the other units the box still shows is compared by the value given.
    std::optional<double> levelIn = GivenValueBehind(DeflectionEntries::kLevel);
    if (const std::optional<double> typed = EntryNumber(Text3); !levelIn && typed)
        levelIn = *typed / s.units.factorLength;
    if (!resultsShown_ || !levelIn || *levelIn != resultsPreloadIn_) {
        ClearThumbnails();
        EnableThumbnails(false);
    }
}

void Form24::Limit_KeyDown(int& keyCode, ui::Control& next) {
    if (keyCode == ui::KeyReturn) next.SetFocus();
}

void Form24::Limit_Change(ui::TextBox& box) {
    if (writingEntries_) return;
    EntryGiven(&box == &Text14   ? DeflectionEntries::kRadialLimit
               : &box == &Text15 ? DeflectionEntries::kAxialLimit
                                 : DeflectionEntries::kMomentLimit);
    ClearThumbnails();
    EnableThumbnails(false);
}

void Form24::ClearThumbnails() {
    for (ui::PictureBox* p : {&Picture1, &Picture2, &Picture3}) {
        p->canvas().Cls();
        p->Refresh();
    }
}

void Form24::EnableThumbnails(bool enabled) {
    for (ui::PictureBox* p : {&Picture1, &Picture2, &Picture3}) p->SetEnabled(enabled);
}

// --- What the results belong to ---

std::string Form24::EntriesNow() const {
    return rt::Trim(Text3.Text()) + "|" + rt::Trim(Combo2.Text());
}

std::string Form24::WhyResultsNotCurrent() const {
    return NotCurrentText(results_, app().state(),
                          {"deflection constants calculation", "please calculate the deflection constants first"},
                          EntriesNow());
}

void Form24::ClearResults() {
    resultsShown_ = false;
    for (ui::TextBox* t : {&Text2, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text13})
        t->SetText("");
    Combo1.Clear();
    Combo1.SetText("");
    ClearThumbnails();
    EnableThumbnails(false);
}

void Form24::DropResultsNotCurrent() {
    if (settingLevel_ || !resultsShown_) return;
    if (!IsCurrent(results_, app().state(), EntriesNow())) ClearResults();
}

void Form24::ShowLevelOfResults() {
    // The list's own item stays where it names the level in the box ("0.0010" for 0.001).
    const std::optional<double> level = EntryNumber(Text3);
    const int index = Combo2.ListIndex();
    if (index >= 0 && level && rt::IsNumeric(Combo2.List(index)) && rt::CDbl(Combo2.List(index)) == *level) return;
    settingLevel_ = true;
    Combo2.SetText(LevelStated(RoomOf(Combo2)));
    settingLevel_ = false;
}

// --- The entries given ---

ui::TextBox& Form24::EntryBox(int entry) {
    return const_cast<ui::TextBox&>(std::as_const(*this).EntryBox(entry));
}

const ui::TextBox& Form24::EntryBox(int entry) const {
    switch (entry) {
        case DeflectionEntries::kLevel:
            return Text3;
        case DeflectionEntries::kRadialLimit:
            return Text14;
        case DeflectionEntries::kAxialLimit:
            return Text15;
        default:
            return Text16;
    }
}

void Form24::EntryGiven(int entry) {
    State& s = app().state();
    DeflectionEntries& kept = s.deflectionEntries;
    // The first entry given for another bearing starts that bearing's entries.
    if (kept.partNumber != s.bearing.partNumber) kept = DeflectionEntries{s.bearing.partNumber, {}};
    kept.given[static_cast<std::size_t>(entry)] =
        DeflectionEntries::Given{EntryBox(entry).Text(), s.units.unitSystem};
    showsGiven_ = true;
}

std::optional<std::string> Form24::GivenText(int entry) const {
    return GivenText(entry, RoomOf(EntryBox(entry)));
}

std::optional<std::string> Form24::GivenText(int entry, const TextRoom& room) const {
    const State& s = app().state();
    const DeflectionEntries& kept = s.deflectionEntries;
    const auto& given = kept.given[static_cast<std::size_t>(entry)];
    if (kept.partNumber != s.bearing.partNumber || !given) return std::nullopt;
    if (given->unitSystem == s.units.unitSystem) return given->text;
    // Words, or a number no unit makes sense of, stay as they were given.
    const std::optional<double> value = GivenValue(entry, *given);
    if (!value || !s.units.IsApplied()) return given->text;
    const double shown = DisplayValue(entry, *value, s.units);
    if (!std::isfinite(shown)) return given->text;
    return ConvertedText(shown, room);
}

std::optional<double> Form24::GivenValueBehind(int entry) {
    const State& s = app().state();
    const DeflectionEntries& kept = s.deflectionEntries;
    const auto& given = kept.given[static_cast<std::size_t>(entry)];
    if (kept.partNumber != s.bearing.partNumber || !given || given->unitSystem == s.units.unitSystem)
        return std::nullopt;
    const std::optional<std::string> shown = GivenText(entry);
    if (!shown || EntryBox(entry).Text() != *shown) return std::nullopt;
    return GivenValue(entry, *given);
}

std::string Form24::LevelStated(const TextRoom& room) {
    if (GivenValueBehind(DeflectionEntries::kLevel))
        if (const std::optional<std::string> shown = GivenText(DeflectionEntries::kLevel, room)) return *shown;
    return rt::Trim(Text3.Text());
}

void Form24::ShowEntries() {
    const State& s = app().state();
    const double force = s.units.factorForce != 0 ? s.units.factorForce : 1;
    const double moment = s.units.factorMoment != 0 ? s.units.factorMoment : 1;
    // The defaults: a fifth of the dynamic ratings, in whole units.
    const double defaults[] = {0, 0.2 * s.bearing.dynRadialRatingLbf / force,
                               0.2 * s.bearing.dynAxialRatingLbf / force,
                               0.2 * s.bearing.dynMomentRatingInLbf / moment};
    for (int i :
         {DeflectionEntries::kRadialLimit, DeflectionEntries::kAxialLimit, DeflectionEntries::kMomentLimit}) {
        const std::optional<std::string> given = GivenText(i);
        EntryBox(i).SetText(given ? *given : WholeLimit(defaults[i]));
    }
}

// --- Calculate ---

void Form24::Command3_Click() {
    State& s = app().state();
    // Entries that cannot be used are refused before anything changes.
    struct Entry {
        ui::TextBox& box;
        const char* what;
        bool zeroAllowed;
        double value = 0;
    };
    Entry entries[] = {{Text3, "The preload level", true},
                       {Text14, "The maximum radial load", false},
                       {Text15, "The maximum axial load", false},
                       {Text16, "The maximum moment load", false}};
    for (Entry& e : entries) {
        const std::optional<double> v = EntryNumber(e.box);
        const std::string typed = rt::Trim(e.box.Text());
        // A number beyond the range of any number ("1e999", four hundred digits) is too large.
        bool beyondRange = false;
        if (!v && !typed.empty() && typed.front() != '-') {
            try {
                rt::CDbl(typed);
            } catch (const rt::RuntimeError& err) {
                beyondRange = err.number() == rt::err::Overflow;
            }
        }
        // The limits are held in single precision, in pounds and inch-pounds.
        const double factor = e.box.Name() == "Text16" ? s.units.factorMoment : s.units.factorForce;
        if (!e.zeroAllowed && (beyondRange || (v && *v > 0 && !(*v * factor <= std::numeric_limits<float>::max())))) {
            app().MsgBox(std::string(e.what) + " \"" + typed + "\" is too large to calculate with: please enter a smaller load.",
                         ui::OkOnly | ui::Exclamation, kMessageTitle);
            return;
        }
        // A level beyond any number lies beyond the bearing too, and is refused as such below.
        if (e.zeroAllowed && beyondRange) {
            e.value = std::numeric_limits<double>::infinity();
            continue;
        }
        if (!v) {
            app().MsgBox(std::string(e.what) + " \"" + e.box.Text() + "\" is not a number.", ui::OkOnly | ui::Exclamation,
                         kMessageTitle);
            return;
        }
        if (e.zeroAllowed ? *v < 0 : !(*v > 0)) {
            app().MsgBox(std::string(e.what) + (e.zeroAllowed ? " must not be negative." : " must be above 0."),
                         ui::OkOnly | ui::Exclamation, kMessageTitle);
            return;
        }
        // A limit above 0 that single precision cannot hold apart from 0 draws no curve.
        if (!e.zeroAllowed && !(std::fabs(static_cast<float>(*v * factor)) >= std::numeric_limits<float>::min())) {
            app().MsgBox(std::string(e.what) + " \"" + typed + "\" is too small to calculate with: please enter a larger load.",
                         ui::OkOnly | ui::Exclamation, kMessageTitle);
            return;
        }
        e.value = *v;
    }
    // A box that shows a value given in the other units is calculated from that value exactly, not
    // from its seven digits.
    std::optional<double> behind[DeflectionEntries::kCount];
    for (int i = 0; i < DeflectionEntries::kCount; ++i) behind[i] = GivenValueBehind(i);
    const double preload = behind[0] ? *behind[0] : entries[0].value / s.units.factorLength;
    const bool us = s.units.unitSystem == "US";
    // A preload takes up part of the room a ball has between its grooves: a level of the whole ball
    // diameter or more lies beyond the bearing.
    if (!(preload < s.bearing.ballDiameterIn)) {
        const std::string unit = us ? " in." : " mm";
        app().MsgBox("The preload level " + LevelStated() + unit +
                         " is too large to calculate with: a preload of the ball diameter (" +
                         LevelText(static_cast<float>(s.bearing.ballDiameterIn * s.units.factorLength)) +
                         unit + ") or more lies beyond the bearing. Please enter a smaller level.",
                     ui::OkOnly | ui::Exclamation, kMessageTitle);
        return;
    }
    // A level is taken where its results are sound: by style, down to the smallest level the
    // iterations resolve, or for radial contact where its constants come out above 0 and rising
    // with the preload. A level typed above 0 whose value in inches is 0 ("4.9E-324" mm) is too
    // small, not no preload.
    const bool radialContact = s.bearing.styleLetter == "C";
    const bool levelAbove0 = preload > 0 || entries[0].value > 0;
    if (levelAbove0 && (radialContact ? !PreloadGivesSoundConstants(s.bearing, preload)
                                      : preload < kSmallestIteratedPreloadIn)) {
        app().MsgBox(
            "The preload level " + LevelStated() + (us ? " in." : " mm") +
                " is too small to calculate with: please enter 0 (no preload) or " +
                (radialContact ? std::string("a larger level.")
                               : std::string("a level of at least ") + (us ? "0.0001 in." : "0.00254 mm.")),
            ui::OkOnly | ui::Exclamation, kMessageTitle);
        return;
    }
    s.bearing.preloadIn = preload;
    s.bearing.preloadTargetIn = static_cast<float>(preload);
    DeflectionRequest request;
    request.preloadIn = preload;
    request.radialLimitLbf =
        static_cast<float>(behind[1] ? *behind[1] : entries[1].value * s.units.factorForce);
    request.axialLimitLbf =
        static_cast<float>(behind[2] ? *behind[2] : entries[2].value * s.units.factorForce);
    request.momentLimitInLbf =
        static_cast<float>(behind[3] ? *behind[3] : entries[3].value * s.units.factorMoment);

    for (ui::TextBox* t : {&Text2, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text13})
        t->SetText("");
    ClearThumbnails();
    SetMousePointer(ui::PointerHourglass);
    Combo1.Clear();
    Combo1.SetText("");
    DeflectionOutcome out;
    try {
        out = CalculateDeflectionConstants(s.bearing, request, s.deflection, s.graphSeries);
    } catch (const rt::RuntimeError& e) {
        SetMousePointer(ui::PointerDefault);
        EnableThumbnails(false);
        resultsLevel_.clear();
        resultsShown_ = false;
        results_ = RecordBasis(s, basis::kBearing | basis::kUnits, false, EntriesNow());
        const auto* beyond = dynamic_cast<const LoadBeyondNinetyDegrees*>(&e);
        app().MsgBox("The deflection constants of " + s.bearing.partNumber + " could not be calculated: " +
                         (beyond != nullptr ? beyond->Describe(s.units) : Describe(e)) + ".",
                     ui::OkOnly | ui::Exclamation, kMessageTitle);
        return;
    }
    s.bearing.preloadIn = out.preloadIn;
    s.bearing.preloadTargetIn = out.preloadTargetIn;
    resultsPreloadIn_ = out.preloadIn;
    resultsLevel_ = LevelStated();
    ShowLevelOfResults();
    results_ = RecordBasis(s, basis::kBearing | basis::kUnits, true, EntriesNow());
    resultsShown_ = true;
    ShowResults();
    if (out.hasInitialTilt) {
        Text6.SetText(rt::GeneralText(out.initialTiltRad));
        Text7.SetText(rt::GeneralText(out.initialAngleDeg));
    }
    DrawThumbnails();
    SetMousePointer(ui::PointerDefault);
    Picture1.Refresh();
}

void Form24::ShowResults() {
    const State& s = app().state();
    const DeflectionConstants& k = s.deflection;
    const std::string& style = s.bearing.styleLetter;
    if (resultsPreloadIn_ != 0 || style == "B" || style == "F") {
        if (k.radialReliefLoadLbf >= 0 || k.radialSpringRate != 0) {
            if (style == "C") {
                Text8.SetText(rt::Format(k.radialSpringRate, "#,###"));
                Text9.SetText(rt::Format(k.radialReliefLoadLbf, "#,###.0"));
            } else {
                const char* rate = style == "X" ? "#.####E+00" : "#.##E+00";
                const char* relief = style == "X" ? "#,###.0" : "#,###";
                Text8.SetText(rt::Format(k.radialSpringRate, rate));
                Text9.SetText(rt::Format(k.radialReliefLoadLbf, relief));
                Text10.SetText(rt::Format(k.axialSpringRate, rate));
                Text11.SetText(rt::Format(k.axialReliefLoadLbf, relief));
                Text12.SetText(rt::Format(k.momentSpringRate, rate));
                Text13.SetText(rt::Format(k.momentReliefLoadInLbf, relief));
            }
        }
    }
    Text2.SetText(rt::Format(k.radialDeflectionConst, "0.0000E+00"));
    if (k.hasAxialDeflection == "Y") {
        const auto& rows = s.graphSeries.axialDataPoints;
        Combo1.AddItem("0       30.0     0.000000");  // the zero-load row
        Combo1.SetText(Combo1.List(0));
        for (int i = 1; i <= s.graphSeries.axialDataPointCount; ++i)
            Combo1.AddItem(AxialDataLine(rows[i][0], rows[i][1], rows[i][2]));
    }
    if (style != "C") {
        Text4.SetText(rt::Format(k.momentDeflectionConst1, "0.0000E+00"));
        Text5.SetText(rt::Format(k.momentDeflectionConst2, "0.0000E+00"));
    }
}

namespace {

void DrawThumbnail(ui::PictureBox& p, const GraphSeries::CurveTable& curve, double relief, bool preloaded) {
    ui::Canvas& c = p.canvas();
    c.Scale(0, 0, kThumbWidth, kThumbHeight);
    const double xMax = curve[50][0], yMax = curve[50][1];
    if (!(xMax > 0) || !(yMax > 0)) return;  // nothing to scale by
    const double xs = c.ScaleWidth() / xMax, ys = c.ScaleHeight() / yMax;
    c.SetDrawWidth(2);
    ui::Color pen = preloaded ? kRed : kDarkGreen;
    for (int k = 0; k < 50; ++k) {
        if (rt::Int(curve[k][0]) >= rt::Int(relief)) pen = kDarkGreen;
        c.Line(curve[k][0] * xs, c.ScaleHeight() - curve[k][1] * ys, curve[k + 1][0] * xs,
               c.ScaleHeight() - curve[k + 1][1] * ys, pen);
    }
    p.Refresh();
}

}  // namespace

void Form24::DrawThumbnails() {
    const State& s = app().state();
    const DeflectionConstants& k = s.deflection;
    const bool preloaded = resultsPreloadIn_ != 0;
    DrawThumbnail(Picture1, s.graphSeries.radialDeflectionCurve, k.radialReliefLoadLbf, preloaded);
    Picture1.SetEnabled(true);
    if (s.bearing.styleLetter == "C") {
        for (ui::PictureBox* p : {&Picture2, &Picture3}) {
            ui::Canvas& c = p->canvas();
            c.Cls();
            c.SetCurrentX(2.25);
            c.SetCurrentY(3.6);
            c.SetForeColor(kThumbnailBlue);
            c.SetFontBold(true);
            c.Print("NO GRAPH");
            p->SetEnabled(false);
            p->Refresh();
        }
        return;
    }
    Picture2.SetEnabled(true);
    Picture3.SetEnabled(true);
    Picture2.SetToolTipText("Click here to view and print Axial Graph");
    Picture3.SetToolTipText("Click here to view and print Moment Graph");
    DrawThumbnail(Picture2, s.graphSeries.axialDeflectionCurve, k.axialReliefLoadLbf, preloaded);
    DrawThumbnail(Picture3, s.graphSeries.momentDeflectionCurve, k.momentReliefLoadInLbf, preloaded);
}

// --- Thumbnails ---

void Form24::Thumbnail_Click(int which) {
    State& s = app().state();
    // Only a curve of the bearing, units and level in force is handed on.
    if (const std::string why = WhyResultsNotCurrent(); !why.empty()) {
        ClearResults();
        app().MsgBox(why, ui::OkOnly | ui::Exclamation, kMessageTitle);
        return;
    }
    DeflectionGraphRecord& graph = s.deflectionGraph;
    graph.basis = RecordBasis(s, basis::kBearing | basis::kUnits, true);
    graph.preloaded = resultsPreloadIn_ != 0;
    // A curve handed over gets its automatic axes; the user's axes of the curve before stay
    // with that curve while it is shown, whatever this window does meanwhile.
    graph.axes.hasCustomAxes = "N";
    const UnitSettings& u = s.units;
    if (u.unitSystem == "US" || u.unitSystem == "METRIC") {
        const bool us = u.unitSystem == "US";
        // The level the curves were calculated at, whatever the box holds since.
        const std::string level = resultsLevel_.empty() ? rt::Trim(Text3.Text()) : resultsLevel_;
        const std::string suffix = us ? " INCHES PRELOAD" : " MILLIMETERS PRELOAD";
        const GraphSeries::CurveTable* curve = nullptr;
        double xFactor = 1, yFactor = u.factorLength, relief = 0;
        GraphAxes& g = graph.axes;
        if (which == 1) {
            curve = &s.graphSeries.radialDeflectionCurve;
            xFactor = u.factorForce;
            relief = s.deflection.radialReliefLoadLbf;
            g.graphTitle = "RADIAL DEFLECTION AT " + level + suffix;
            g.graphXAxisTitle = us ? "RADIAL LOAD IN POUNDS" : "RADIAL LOAD IN NEWTONS";
        } else if (which == 2) {
            curve = &s.graphSeries.axialDeflectionCurve;
            xFactor = u.factorForce;
            relief = s.deflection.axialReliefLoadLbf;
            g.graphTitle = "AXIAL DEFLECTION AT " + level + suffix;
            g.graphXAxisTitle = us ? "AXIAL LOAD IN POUNDS" : "AXIAL LOAD IN NEWTONS";
        } else {
            curve = &s.graphSeries.momentDeflectionCurve;
            xFactor = u.factorMoment;
            yFactor = 1;
            relief = s.deflection.momentReliefLoadInLbf;
            g.graphTitle = "MOMENT DEFLECTION AT " + level + suffix;
            g.graphXAxisTitle = us ? "MOMENT LOAD IN INCH-POUNDS" : "MOMENT LOAD IN NEWTON METERS";
        }
        g.graphYAxisTitle =
            which == 3 ? "TILT OF AXIS IN RADIANS" : (us ? "DEFLECTION IN INCHES" : "DEFLECTION IN MILLIMETERS");
        for (int i = 0; i <= 50; ++i)
            graph.points[static_cast<size_t>(i)] = {(*curve)[i][0] / xFactor, (*curve)[i][1] * yFactor};
        g.graphXDataMax = graph.points[50][0];
        g.graphYDataMax = graph.points[50][1];
        g.graphReliefX = static_cast<float>(relief / xFactor);
        g.graphSubtitle = "FREE RACE ANALYSIS";
        g.formatGraphXAxis = "#,###";
        g.formatGraphYAxis = "0.00E-00";
    }
    app().form<Form26>().Show();
}

void Form24::Thumbnail_MouseMove(int which) {
    ui::Label* sets[3][3] = {{&Label18, &Label21, &Label24}, {&Label19, &Label22, &Label25}, {&Label20, &Label23, &Label26}};
    for (int i = 0; i < 3; ++i)
        for (ui::Label* l : sets[i]) l->SetFontBold(i + 1 == which);
}

void Form24::Form_MouseMove(int, int, double, double) {
    Thumbnail_MouseMove(0);
}

// --- Leaving ---

void Form24::LeaveScreen() {
    Label1.SetCaption("BEARING");
    resultsShown_ = false;  // opened again, the screen sets up afresh without a word
    EnableThumbnails(false);
    Hide();
}

void Form24::Command1_Click() {
    LeaveScreen();
    app().form<shell::Form3>().Show();
}

void Form24::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    // The close goes on: the window unloads and is set up afresh when next opened.
    LeaveScreen();
}

// --- Print ---

void Form24::Command2_Click() {
    // Only constants of the bearing, units and level in force are printed.
    if (const std::string why = WhyResultsNotCurrent(); !why.empty()) {
        ClearResults();
        app().MsgBox(why, ui::OkOnly | ui::Exclamation, "Print Deflection Constants");
        return;
    }
    if (!CommonDialog1.AskPrinter()) return;
    PrintConstants(CommonDialog1.PrintDevice());
}

void Form24::PrintConstants(const std::shared_ptr<ui::PrintDevice>& device) {
    State& s = app().state();
    DeflectionConstants& k = s.deflection;
    ui::Printer p(device);
    p.SetTextMetrics(app().backend().CanvasTextMetrics());
    const ui::Picture& logo = app().form<report::Form17>().Picture3.picture();
    auto row = [&p](const std::string& label, const std::string& value) {
        p.SetCurrentX(400);
        p.Print(label, false);
        p.SetCurrentX(3600);
        p.Print(value);
    };
    // A relief load of -1 (no preload) is printed, and kept from now on, as 0.
    auto relief = [](float& value) {
        if (value < 0) value = 0;
        return rt::Format(value, "#,###.0");
    };
    try {
        p.Scale(0, 0, 11550, 15000);
        p.Line(0, 0, 1, 1, ui::vbBlack);
        if (!logo.IsEmpty()) {
            const double logoX = p.Orientation() == ui::PrinterOrientation::Portrait ? 8400 : 7900;
            p.PaintPicture(logo, logoX, 575, 2863, 937);
        }
        p.Line(0, 0, 1, 1, ui::vbBlack);
        p.SetFontSize(16);
        p.SetFontName("TIMES NEW ROMAN");
        p.SetFontBold(true);
        p.SetCurrentX(400);
        p.SetCurrentY(1000);
        p.SetFontSize(14);
        p.Print("DEFLECTION CONSTANTS FOR : ", false);
        p.SetFontUnderline(true);
        p.Print(s.bearing.partNumber);
        p.SetFontUnderline(false);
        p.SetFontBold(false);
        p.SetFontSize(10);
        p.Print("");
        const std::string& style = s.bearing.styleLetter;
        p.SetCurrentX(400);
        // The level the constants were calculated at, whatever the box holds since.
        p.Print(std::string(style == "B" || style == "F" ? "Axial Preload level set at " : "Diametral Preload level set at ") +
                    (resultsLevel_.empty() ? Text3.Text() : resultsLevel_),
                false);
        p.Tab(55);
        p.Print("Ci + Co = " + rt::Format(s.bearing.contactConstantCiCo, "0.000000"));
        p.Print("");
        row("Radial Spring Rate =", rt::Format(k.radialSpringRate, "#.####E+00") + "   pounds/inch");
        row("Radial Relief Load =", relief(k.radialReliefLoadLbf) + "   pounds");
        row("Radial Deflection Constant =", rt::Format(k.radialDeflectionConst, "0.0000E+00"));
        p.Print("");
        if (style != "C") {
            row("Moment Spring Rate =", rt::Format(k.momentSpringRate, "#.####E+00") + "   inch-lbs/radian");
            row("Moment Relief Load =", relief(k.momentReliefLoadInLbf) + "   inch-lbs.");
            row("Moment Deflection Constants =", rt::Format(k.momentDeflectionConst1, "0.0000E+00") + " , " +
                                                     rt::Format(k.momentDeflectionConst2, "0.0000E+00"));
            p.Print("");
            row("Axial Spring Rate =", rt::Format(k.axialSpringRate, "#.####E+00") + "   pounds/inch");
            row("Axial Relief Load =", relief(k.axialReliefLoadLbf) + "   pounds");
            p.Print("");
            p.SetCurrentX(400);
            p.Print("Non-Linear Axial Deflection Data Points");
            p.SetFontSize(8);
            p.Print("");
            p.Tab(6);
            p.Print("Load", false);
            p.Tab(20);
            p.Print("Contact Angle", false);
            p.Tab(40);
            p.Print("Deflection");
            p.Print("");
            const auto& rows = s.graphSeries.axialDataPoints;
            for (int i = 1; i <= s.graphSeries.axialDataPointCount && i < GraphSeries::kCurveRows; ++i) {
                p.Tab(8);
                p.Print(rt::Format(rows[i][0], "###.#"), false);
                p.Tab(25);
                p.Print(rt::Format(rows[i][1], "##.0"), false);
                p.Tab(40);
                p.Print(rt::Format(rows[i][2], "0.000000"));
            }
        }
        report::PrintPageFooter(p, s, {.left = 400, .right = 9300, .top = 14700});
        p.SetFontSize(12);
        p.EndDoc();
    } catch (const std::exception& e) {
        p.KillDoc();
        app().MsgBox("The deflection constants were not printed: " + Describe(e) + ".", ui::OkOnly | ui::Exclamation,
                     "Print Deflection Constants");
    }
}

}  // namespace tmm::preload
