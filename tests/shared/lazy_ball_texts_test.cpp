// Texts formatted when first read: what a reader sees must be what formatting at once would have
// left, whichever order texts are set, left pending and read in.
#include <gtest/gtest.h>

#include <string>

#include "shared/solver_records.h"

namespace tmm::testing {
namespace {

int formatted = 0;

std::string Twice(double v) {
    ++formatted;
    return std::to_string(static_cast<int>(2 * v));
}

TEST(LazyBallTexts, ReadsWhatFormattingAtOnceWouldHaveLeft) {
    formatted = 0;
    LazyBallTexts t;
    t.Allocate(3);
    EXPECT_EQ(t(1, 1), "");  // nothing set yet
    t.SetPending(1, 1, 4, Twice);
    t.SetPending(1, 2, 5, Twice);
    t.SetText(2, 1, "  N/A ");
    EXPECT_EQ(formatted, 0);  // nothing formatted before it is read
    // A later value replaces a pending one, and a later text replaces a formatted one.
    t.SetPending(1, 1, 6, Twice);
    EXPECT_EQ(t(1, 2), "10");
    t.SetText(1, 2, "  N/A ");
    // An entry left alone keeps its text; a pending value replaces a text set outright.
    t.SetPending(2, 1, 7, Twice);
    const LazyBallTexts& read = t;
    EXPECT_EQ(read(1, 1), "12");
    EXPECT_EQ(read(1, 2), "  N/A ");
    EXPECT_EQ(read(2, 1), "14");
    EXPECT_EQ(read(1, 1), "12");
    EXPECT_EQ(formatted, 3);  // each pending text once
    // A fresh allocation forgets everything, pending or not.
    t.SetPending(2, 2, 8, Twice);
    t.Allocate(3);
    EXPECT_EQ(t(2, 2), "");
    EXPECT_EQ(formatted, 3);
    // A writer may still replace a text through the reference.
    t(2, 3) = "32.417";
    EXPECT_EQ(read(2, 3), "32.417");
    EXPECT_THROW(t(3, 1), rt::RuntimeError);
}

}  // namespace
}  // namespace tmm::testing
