#pragma once
// The selection wizard's screens on the headless backend, with the main menu up and the wizard's
// pictures in the installation folder.
#include <string>
#include <vector>

#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form16_style_selection.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "shell/screens/form3_main_menu.h"
#include "support/program_fixture.h"

namespace tmm::testing {

class WizardTest : public ProgramTest {
protected:
    WizardTest() {
        CopyContent("bkground");
        Units("US");
        menu().Show();
    }
    void Units(const std::string& system) {
        state().units.unitSystem = system;
        ApplyUnitSystem(state().units, system);
    }
    shell::Form3& menu() { return program.form<shell::Form3>(); }
    selection::Form16& style() { return program.form<selection::Form16>(); }
    selection::Form12& sizes() { return program.form<selection::Form12>(); }
    selection::Form14& loads() { return program.form<selection::Form14>(); }

    // Message boxes shown since the last call, as "prompt | title | buttons".
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> out;
        for (const auto& m : backend.messages)
            out.push_back(m.prompt + " | " + m.title + " | " + std::to_string(m.buttons));
        backend.messages.clear();
        return out;
    }
    // Picks style area `area` (0 to 5) and goes on with Next.
    void PickStyle(int area) {
        menu().Command4.Click();
        style().Areas()[area]->Click();
        style().Command1.Click();
    }
    void TypeSizes(const std::string& minBore, const std::string& maxOd, const std::string& maxHeight,
                   const std::string& minHeight) {
        sizes().Text1.UserSetText(minBore);
        sizes().Text2.UserSetText(maxOd);
        sizes().Text3.UserSetText(maxHeight);
        sizes().Text4.UserSetText(minHeight);
    }
    void TypeLoads(const std::string& radial, const std::string& axial, const std::string& moment,
                   const std::string& speed) {
        loads().Text1.UserSetText(radial);
        loads().Text2.UserSetText(axial);
        loads().Text3.UserSetText(moment);
        loads().Text4.UserSetText(speed);
    }
    // Four-point contact's style and size screens, shown twice: both pictures are blank each time,
    // and the messages are `firstWalk` on the first walk and none on the second.
    void WalkTwiceToTheSizesWithoutPictures(const std::vector<std::string>& firstWalk) {
        for (int walk = 0; walk < 2; ++walk) {
            SCOPED_TRACE(walk);
            PickStyle(1);  // four-point contact
            ASSERT_TRUE(sizes().Visible());
            EXPECT_TRUE(style().picture().IsEmpty());
            EXPECT_TRUE(sizes().picture().IsEmpty());
            EXPECT_EQ(TakeMessages(), walk == 0 ? firstWalk : std::vector<std::string>{});
            sizes().Command3.Click();  // Main Menu
        }
    }
    std::string PictureName(const ui::Form& f) const { return f.picture().file.filename().string(); }
};

}  // namespace tmm::testing
