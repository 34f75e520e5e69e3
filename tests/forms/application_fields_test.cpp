// The application form's tables: boxes to fields and flags, the filled rule with its three
// answers that count a box as filled, the group flags, and the tab lights.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forms/application_form_fields.h"
#include "runtime/paths.h"

namespace tmm::testing {
using namespace ::tmm::forms;
namespace {

// Each of the 51 text boxes maps to a distinct flag in 1 to 59 that is not one of the eight group
// flags, so a box's text can never clear or set an option group's flag.
TEST(ApplicationFormFields, EveryBoxHasItsOwnFlagOutsideTheGroupsFlags) {
    // Flags kept for the option groups, which SyncKeywordFlags sets from their keyword fields
    // rather than from a box.
    const std::set<int> groups = {11, 12, 21, 22, 25, 28, 51, 52};
    std::set<int> seen;
    for (int box = 1; box <= kTextBoxCount; ++box) {
        const int flag = FlagOfTextBox(box);
        EXPECT_GE(flag, 1);
        EXPECT_LE(flag, 59);
        EXPECT_EQ(groups.count(flag), 0u) << box;
        EXPECT_TRUE(seen.insert(flag).second) << box;
    }
    // 51 distinct box flags plus 8 group flags, all in 1 to 59 and disjoint, leave no flag unused.
    EXPECT_EQ(seen.size() + groups.size(), 59u);  // together they cover 1 to 59
    // The boundaries of the numbering.
    const std::pair<int, int> marks[] = {{10, 10}, {11, 13}, {18, 20}, {17, 19}, {19, 23},
                                         {21, 26}, {23, 29}, {44, 50}, {45, 53}, {51, 59}};
    // Each mark is where the numbering steps past group flags: box 11 lands on 13 after 11 and 12,
    // box 19 on 23 after 21 and 22, box 45 on 53 after 51 and 52, and box 51 takes the last flag,
    // 59.
    for (auto [box, flag] : marks) EXPECT_EQ(FlagOfTextBox(box), flag) << box;
}

// Comparing addresses shows that a box edits the stored field itself: boxes 1 to 7 reach the
// sender's details, the later ones the form's fields.
TEST(ApplicationFormFields, BoxesEditTheSenderThenTheFormsTextFieldsInFileOrder) {
    State s{rt::InstallFolder("/tmp")};
    EXPECT_EQ(&FieldOfTextBox(s, 2), &s.user.userCompanyName);
    EXPECT_EQ(&FieldOfTextBox(s, 5), &s.user.userJobTitle);
    EXPECT_EQ(&FieldOfTextBox(s, 7), &s.user.userFax);
    EXPECT_EQ(&FieldOfTextBox(s, 10), &s.appForm.appFormQuantity);
    EXPECT_EQ(&FieldOfTextBox(s, 17), &s.appForm.appFormShockDetails);
    EXPECT_EQ(&FieldOfTextBox(s, 18), &s.appForm.appFormSafetyFactor);
    EXPECT_EQ(&FieldOfTextBox(s, 23), &s.appForm.appFormRadialRunoutInner);
    EXPECT_EQ(&FieldOfTextBox(s, 44), &s.appForm.appFormPreferredType);
    EXPECT_EQ(&FieldOfTextBox(s, 45), &s.appForm.appFormShaftMaterial);
    EXPECT_EQ(&FieldOfTextBox(s, 51), &s.appForm.appFormRemarks);
}

// Any text counts, even one blank; an empty shock or oscillation detail also counts once the
// answer that makes it needless is "NO", while "YES" or no answer needs text.
TEST(ApplicationFormFields, ABoxIsFilledByAnyTextOrByTheAnswerThatMakesItNeedless) {
    ApplicationFormData d;
    struct Case {
        const char* shock;
        const char* oscillates;
        int box;
        const char* text;
        int flag;
    };
    const Case cases[] = {
        {"", "", 1, "", 0},        {"", "", 1, " ", 1},          {"", "", 30, "x", 1},
        {"", "", 17, "", 0},       {"NO", "", 17, "", 1},        {"YES", "", 17, "", 0},
        {"YES", "", 17, "bumps", 1}, {"", "NO", 21, "", 1},     {"", "NO", 22, "", 1},
        {"", "YES", 21, "", 0},    {"", "YES", 22, "5", 1},      {"NO", "NO", 18, "", 0},
    };
    // Both answers are set on every case, so the one data object carries nothing from the case
    // before.
    for (const Case& c : cases) {
        d.appFormShockPresent = c.shock;
        d.appFormOscillates = c.oscillates;
        EXPECT_EQ(TextBoxFlag(d, c.box, c.text), c.flag) << c.box << " '" << c.text << "' " << c.shock << c.oscillates;
    }
}

// Usage, a precision class of "0" and the rotating race are answered, so 12, 28 and 52 are set;
// every other group flag is cleared, 22 included, though it was set before.
TEST(ApplicationFormFields, GroupFlagsFollowTheirFields) {
    ApplicationFormData d;
    d.appFormFilledFlags[1] = 1;
    d.appFormUsage = "RESALE";
    d.appFormPrecisionClass = "0";
    d.appFormRotatingRace = "INNER";
    d.appFormFilledFlags[22] = 1;  // answered once, since emptied by File > New
    SyncKeywordFlags(d);
    for (int i : {12, 28, 52}) EXPECT_EQ(d.appFormFilledFlags[i], 1) << i;
    for (int i : {11, 21, 22, 25, 51}) EXPECT_EQ(d.appFormFilledFlags[i], 0) << i;
    EXPECT_EQ(d.appFormFilledFlags[1], 1);  // a box's flag is not the groups'
}

// Tab 1 covers flags 13 to 22: one flag set makes it yellow, all ten green.
TEST(ApplicationFormFields, ATabIsRedEmptyYellowPartlyGreenFull) {
    ApplicationFormData d;
    auto set = [&d](int first, int last, int v) {
        for (int i = first; i <= last; ++i) d.appFormFilledFlags[i] = static_cast<std::int16_t>(v);
    };
    EXPECT_EQ(LightOfTab(d, 1), TabLight::Red);
    d.appFormFilledFlags[13] = 1;
    EXPECT_EQ(LightOfTab(d, 1), TabLight::Yellow);
    set(13, 21, 1);  // all but one
    EXPECT_EQ(LightOfTab(d, 1), TabLight::Yellow);
    d.appFormFilledFlags[22] = 1;
    EXPECT_EQ(LightOfTab(d, 1), TabLight::Green);
    EXPECT_EQ(LightOfTab(d, 0), TabLight::Red);  // its neighbours untouched
    EXPECT_EQ(LightOfTab(d, 2), TabLight::Red);
    // REMARKS has one flag: never yellow.
    EXPECT_EQ(LightOfTab(d, 11), TabLight::Red);
    d.appFormFilledFlags[59] = 1;
    EXPECT_EQ(LightOfTab(d, 11), TabLight::Green);
    // The ranges cover 1 to 59 without gap or overlap.
    int next = 1;
    for (int t = 0; t < kTabCount; ++t) {
        EXPECT_EQ(FlagsOfTab(t).first, next) << t;
        next = FlagsOfTab(t).last + 1;
    }
    EXPECT_EQ(next, 60);
    EXPECT_EQ(LightIcon(TabLight::Red), "\\icons\\TRFFC10C.ICO");
    EXPECT_EQ(LightIcon(TabLight::Yellow), "\\icons\\TRFFC10B.ICO");
    EXPECT_EQ(LightIcon(TabLight::Green), "\\icons\\TRFFC10A.ICO");
    EXPECT_EQ(TabCaption(10), "SPECIAL REQ.");
}

}  // namespace
}  // namespace tmm::testing
