// Values printed in columns: where a value is cut into lines a tab stays a tab and is measured as
// printed, and a heading that ends within a blank of its value's column sends the value below it.
#include "forms/screens/flowing_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tmm::testing {
namespace {

using Lines = std::vector<std::string>;

ui::Printer TimesPrinter() {
    ui::Printer p;
    p.SetFontName("Times New Roman");
    p.SetFontSize(10);
    return p;
}

TEST(WrapLines, ATabStaysATabAndTakesItsRoomUpToTheNextStop) {
    ui::Printer p = TimesPrinter();
    const double tabbed = p.TextWidth("A\tB");  // B at the first stop, half an inch in
    const double blank = p.TextWidth("A B");
    ASSERT_LT(blank, tabbed);
    struct Case {
        const char* text;
        double room;
        Lines lines;
    };
    for (const Case& c : {Case{"A\tB", tabbed, {"A\tB"}}, Case{"A\tB C", 5000, {"A\tB C"}},
                          Case{"A B\tC", 5000, {"A B\tC"}}, Case{"A\tB", (blank + tabbed) / 2, {"A", "B"}},
                          Case{"A\tB\tC", tabbed, {"A\tB", "C"}}}) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
        EXPECT_EQ(forms::WrapLines(p, c.text, c.room), c.lines);
    }
}

// A heading printed on the line before the items: ending a whole blank or more left of the first
// item's column it shares the line; ending closer, the items start on the next line.
TEST(FlowingPage, AHeadingEndingWithinABlankOfItsValuesColumnSendsTheValueBelow) {
    struct Case {
        double gapInBlanks;  // between the heading's end and the value's column
        bool sameLine;
    };
    for (const Case& c : {Case{1.01, true}, Case{3, true}, Case{0.99, false}, Case{0.5, false}, Case{0, false}}) {
        SCOPED_TRACE(c.gapInBlanks);
        ui::Printer p = TimesPrinter();
        forms::FlowingPage page(p, 14000, [] {});
        const double column = page.ColumnX(30);
        const double blank = p.TextWidth(" ");
        p.SetCurrentX(column - c.gapInBlanks * blank - p.TextWidth("Heading ="));
        p.Print("Heading =", false);
        const double headingY = p.CurrentY();
        page.At(30, "value");
        page.End();
        const ui::TextItem* value = nullptr;
        for (const auto& item : p.Items())
            if (const auto* t = std::get_if<ui::TextItem>(&item); t && t->text == "value") value = t;
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->at.x, column, 1e-9);
        if (c.sameLine) {
            EXPECT_NEAR(value->at.y, headingY, 1e-9);
        } else {
            EXPECT_NEAR(value->at.y, headingY + p.TextHeight("X"), 1e-9);
        }
    }
}

}  // namespace
}  // namespace tmm::testing
