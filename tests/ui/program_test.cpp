/*
 * Builds a Program on the headless backend with a fixed clock and a test install folder. It checks
 * that a form's click handler writes into the same shared state the Program exposes, and that this
 * state holds the Program's own clock and install root.
 */
#include "ui/program.h"

#include <gtest/gtest.h>

#include "ui/headless.h"

namespace tmm::testing {
namespace {

// A screen reaches the shared records through its application.
class PartForm : public ui::Form {
public:
    explicit PartForm(ui::App& a) : ui::Form(a, "PartForm") {
        Command1.OnClick = [this] { app().state().bearing.partNumber = Text1.Text(); };
    }
    ui::TextBox Text1{*this, "Text1"};
    ui::CommandButton Command1{*this, "Command1"};
};

TEST(Program, ScreensReachTheSharedRecordsAndTheClock) {
    ui::HeadlessBackend ui;
    rt::FixedClock clock({2026, 12, 12, 13, 5, 9, 0});
    Program program(ui, rt::InstallFolder(TMM_TEST_DATA_DIR), &clock);
    auto& f = program.form<PartForm>();
    f.Show();
    f.Text1.Type("TX-1");
    f.Command1.Click();
    EXPECT_EQ(program.state().bearing.partNumber, "TX-1");
    EXPECT_EQ(&program.state().clock(), &program.clock());
    EXPECT_EQ(program.state().install.root(), std::filesystem::path(TMM_TEST_DATA_DIR));
}

}  // namespace
}  // namespace tmm::testing
