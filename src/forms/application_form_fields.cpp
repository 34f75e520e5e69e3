/*
 * Maps the application form's 51 text boxes and its option fields onto the 59 filled flags, and
 * the flags onto the twelve tabs and their traffic-light icons. FieldOfTextBox picks a string to
 * edit and TextBoxFlag scores its text; SyncKeywordFlags sets the eight flags no text box owns.
 * LightOfTab then counts a tab's flags, and LightIcon gives the picture for the result. Every box
 * and tab number is checked first and raises SubscriptOutOfRange when out of range.
 */
#include "forms/application_form_fields.h"

#include <array>

#include "runtime/errors.h"

namespace tmm::forms {

namespace {

using Field = std::string ApplicationFormData::*;

// Boxes 8 to 51, in data-file order.
constexpr std::array<Field, 44> kTextFields = {
    &ApplicationFormData::appFormApplication,       &ApplicationFormData::appFormProjectName,
    &ApplicationFormData::appFormQuantity,          &ApplicationFormData::appFormStaticRadialLoad,
    &ApplicationFormData::appFormStaticThrustLoad,  &ApplicationFormData::appFormStaticMomentLoad,
    &ApplicationFormData::appFormDynamicRadialLoad, &ApplicationFormData::appFormDynamicThrustLoad,
    &ApplicationFormData::appFormDynamicMomentLoad, &ApplicationFormData::appFormShockDetails,
    &ApplicationFormData::appFormSafetyFactor,      &ApplicationFormData::appFormMaxRpm,
    &ApplicationFormData::appFormMinRpm,            &ApplicationFormData::appFormOscillationAngle,
    &ApplicationFormData::appFormOscillationFreq,   &ApplicationFormData::appFormRadialRunoutInner,
    &ApplicationFormData::appFormRadialRunoutOuter, &ApplicationFormData::appFormAxialRunoutInner,
    &ApplicationFormData::appFormAxialRunoutOuter,  &ApplicationFormData::appFormRadialPlay,
    &ApplicationFormData::appFormAxialPlay,         &ApplicationFormData::appFormMinLifeHours,
    &ApplicationFormData::appFormAvgLifeHours,      &ApplicationFormData::appFormOtherLifeReq,
    &ApplicationFormData::appFormOperatingTemp,     &ApplicationFormData::appFormMinTemp,
    &ApplicationFormData::appFormMaxTemp,           &ApplicationFormData::appFormTempDifferential,
    &ApplicationFormData::appFormLubricant,         &ApplicationFormData::appFormLubricationMethod,
    &ApplicationFormData::appFormPreferredBore,     &ApplicationFormData::appFormPreferredOd,
    &ApplicationFormData::appFormPreferredWidth,    &ApplicationFormData::appFormEnvelopeMinBore,
    &ApplicationFormData::appFormEnvelopeMaxOd,     &ApplicationFormData::appFormEnvelopeMaxWidth,
    &ApplicationFormData::appFormPreferredType,     &ApplicationFormData::appFormShaftMaterial,
    &ApplicationFormData::appFormHousingMaterial,   &ApplicationFormData::appFormAllowableTorque,
    &ApplicationFormData::appFormSealing,           &ApplicationFormData::appFormCoating,
    &ApplicationFormData::appFormOtherRequirements, &ApplicationFormData::appFormRemarks,
};

// Boxes 1 to 7 in box order; FieldOfTextBox reads entry box - 1.
constexpr std::array<std::string UserInfo::*, 7> kSenderFields = {
    &UserInfo::userName,  &UserInfo::userCompanyName, &UserInfo::userAddressLine1, &UserInfo::userAddressLine2,
    &UserInfo::userJobTitle, &UserInfo::userPhone, &UserInfo::userFax,
};

// Pairs an option field with the one filled flag it drives.
struct KeywordFlag {
    Field field;
    int flag;
};
// These eight flags are exactly the indices FlagOfTextBox skips, so text boxes and keywords
// together own flags 1 to 59, each once.
constexpr std::array<KeywordFlag, 8> kKeywordFlags = {{
    {&ApplicationFormData::appFormProjectType, 11},
    {&ApplicationFormData::appFormUsage, 12},
    {&ApplicationFormData::appFormSafetyFactorIncluded, 21},
    {&ApplicationFormData::appFormShockPresent, 22},
    {&ApplicationFormData::appFormOscillates, 25},
    {&ApplicationFormData::appFormPrecisionClass, 28},
    {&ApplicationFormData::appFormAxisOrientation, 51},
    {&ApplicationFormData::appFormRotatingRace, 52},
}};

// Inclusive ranges that run on from each other, covering flags 1 to 59; flag 0 belongs to no tab.
constexpr std::array<FlagRange, kTabCount> kTabFlags = {{
    {1, 12}, {13, 22}, {23, 24}, {25, 27}, {28, 34}, {35, 37},
    {38, 41}, {42, 43}, {44, 52}, {53, 54}, {55, 58}, {59, 59},
}};

constexpr std::array<std::string_view, kTabCount> kTabCaptions = {
    "FROM", "LOADS", "SPEED", "OSCILLATION", "ACCURACY", "LIFE", "TEMPERATURE",
    "LUBRICATION", "BEARING", "MATERIALS", "SPECIAL REQ.", "REMARKS",
};

// Guards every array index below, so a bad box never reaches kSenderFields or kTextFields.
void CheckBox(int box) {
    if (box < 1 || box > kTextBoxCount) rt::Raise(rt::err::SubscriptOutOfRange);
}

void CheckTab(int tab) {
    if (tab < 0 || tab >= kTabCount) rt::Raise(rt::err::SubscriptOutOfRange);
}

}  // namespace

// Each step adds the flags skipped so far. Box 21 gives 21 + 5 = 26, and box 45 gives 53.
int FlagOfTextBox(int box) {
    CheckBox(box);
    if (box <= 10) return box;
    if (box <= 18) return box + 2;
    if (box <= 20) return box + 4;
    if (box <= 22) return box + 5;
    if (box <= 44) return box + 6;
    return box + 8;
}

// Box 8 is kTextFields[0], the application; box 51 is kTextFields[43], the remarks.
std::string& FieldOfTextBox(State& s, int box) {
    CheckBox(box);
    if (box <= 7) return s.user.*kSenderFields[static_cast<std::size_t>(box - 1)];
    return s.appForm.*kTextFields[static_cast<std::size_t>(box - 8)];
}

// The test is an exact match on "NO", so an unanswered shock or oscillation question leaves an
// empty box at 0.
std::int16_t TextBoxFlag(const ApplicationFormData& d, int box, std::string_view text) {
    CheckBox(box);
    if (!text.empty()) return 1;
    if (box == 17 && d.appFormShockPresent == "NO") return 1;
    if ((box == 21 || box == 22) && d.appFormOscillates == "NO") return 1;
    return 0;
}

// An answer of any text, even "NO", sets its flag to 1.
void SyncKeywordFlags(ApplicationFormData& d) {
    for (const KeywordFlag& k : kKeywordFlags)
        d.appFormFilledFlags[static_cast<std::size_t>(k.flag)] = (d.*k.field).empty() ? 0 : 1;
}

FlagRange FlagsOfTab(int tab) {
    CheckTab(tab);
    return kTabFlags[static_cast<std::size_t>(tab)];
}

std::string_view TabCaption(int tab) {
    CheckTab(tab);
    return kTabCaptions[static_cast<std::size_t>(tab)];
}

// Counts nonzero flags rather than adding their values. For SPEED, flags 23 and 24, one set gives
// 1 of 2, so the light is yellow.
TabLight LightOfTab(const ApplicationFormData& d, int tab) {
    const FlagRange r = FlagsOfTab(tab);
    int sum = 0;
    for (int i = r.first; i <= r.last; ++i) sum += d.appFormFilledFlags[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
    if (sum == 0) return TabLight::Red;
    if (sum == r.Count()) return TabLight::Green;
    return TabLight::Yellow;
}

// Green and any value outside the three named ones both fall through to the last icon.
std::string_view LightIcon(TabLight light) {
    switch (light) {
        case TabLight::Red:
            return "\\icons\\TRFFC10C.ICO";
        case TabLight::Yellow:
            return "\\icons\\TRFFC10B.ICO";
        case TabLight::Green:
            break;
    }
    return "\\icons\\TRFFC10A.ICO";
}

}  // namespace tmm::forms
