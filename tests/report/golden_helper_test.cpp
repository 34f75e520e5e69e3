// The golden-file helper every golden test uses: it compares unless TMM_UPDATE_GOLDEN is exactly
// "1", and a mismatch names the first line that differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/golden.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Sets TMM_UPDATE_GOLDEN for one test (unset with nullopt) and puts back what was there.
class GoldenVariable {
public:
    // The earlier value is saved before anything is changed, so the destructor can put it back.
    explicit GoldenVariable(std::optional<std::string> value) {
        if (const char* old = std::getenv("TMM_UPDATE_GOLDEN")) saved_ = old;
        if (value)
            ::setenv("TMM_UPDATE_GOLDEN", value->c_str(), 1);
        else
            ::unsetenv("TMM_UPDATE_GOLDEN");
    }
    // The earlier value is restored, or the variable is unset if there was none, so the setting
    // does not reach later tests.
    ~GoldenVariable() {
        if (saved_)
            ::setenv("TMM_UPDATE_GOLDEN", saved_->c_str(), 1);
        else
            ::unsetenv("TMM_UPDATE_GOLDEN");
    }

private:
    // Empty when the variable was unset before the test.
    std::optional<std::string> saved_;
};

// Each test has a folder of its own for the golden file and for the .actual copy a mismatch
// leaves, so that tests run side by side never share one and a run leaves nothing behind.
class GoldenHelper : public ::testing::Test {
protected:
    ScratchFolder dir{"tmm-golden-"};
    const fs::path golden = dir.path() / "report.rtf";
    const fs::path actuals = dir.path() / "actual";
    // The text every mismatch message carries, naming where the ".actual" copy was left.
    const std::string see = "(see report.rtf.actual in " + actuals.string() + "):\n";
    // The stored text uses CRLF endings and has no final newline, which the mismatch messages
    // below depend on.
    const std::string stored = "{\\rtf1\r\nfirst line\r\nsecond line\r\nthird line\r\n}";
};

// Unset, "0", "", "yes" and "1 " (with a trailing space) all compare. Only exactly "1" rewrites
// the golden file and reports a match.
TEST_F(GoldenHelper, OnlyOneRewritesEveryOtherValueCompares) {
    const std::string changed = "{\\rtf1\r\nfirst line\r\nsecond LINE\r\nthird line\r\n}";
    for (const std::optional<std::string>& value :
         {std::optional<std::string>{}, std::optional<std::string>{"0"}, std::optional<std::string>{""},
          std::optional<std::string>{"yes"}, std::optional<std::string>{"1 "}}) {
        SCOPED_TRACE(value ? "\"" + *value + "\"" : "unset");
        GoldenVariable v(value);
        WriteBytes(golden, stored);
        EXPECT_FALSE(UpdatingGolden());
        EXPECT_FALSE(MatchesGolden(changed, golden, actuals));
        EXPECT_TRUE(MatchesGolden(stored, golden, actuals));
        EXPECT_EQ(ReadBytes(golden), stored) << "a comparison leaves the golden file alone";
    }
    GoldenVariable v("1");
    EXPECT_TRUE(UpdatingGolden());
    EXPECT_TRUE(MatchesGolden(changed, golden, actuals));
    EXPECT_EQ(ReadBytes(golden), changed);
    // While updating, a golden file under a folder that does not yet exist is still written, and
    // the folder is created for it.
    EXPECT_TRUE(MatchesGolden(stored, dir.path() / "new" / "made.rtf", actuals));
    EXPECT_EQ(ReadBytes(dir.path() / "new" / "made.rtf"), stored);
}

TEST_F(GoldenHelper, AMismatchNamesTheFirstDifferingLineWithBothVersions) {
    GoldenVariable v(std::nullopt);
    WriteBytes(golden, stored);
    struct Case {
        std::string actual;
        std::string message;
    };
    const Case cases[] = {
        {"{\\rtf1\r\nfirst line\r\nsecond LINE\r\nthird line\r\n}",
         "report.rtf differs from line 3, column 8 " + see +
         "  expected: second line\\r\n"
         "  actual:   second LINE\\r"},
        {"{\\rtf1\r\nfirst line\r\n",
         "report.rtf differs from line 3, column 1 " + see +
         "  expected: second line\\r\n"
         "  actual:   (the text ends before this line)"},
        {stored + "\r\nmore",
         "report.rtf differs from line 5, column 2 " + see +
         "  expected: }\n"
         "  actual:   }\\r"},
        {"x" + stored,
         "report.rtf differs from line 1, column 1 " + see +
         "  expected: {\\rtf1\\r\n"
         "  actual:   x{\\rtf1\\r"},
    };
    for (const Case& c : cases) {
        const ::testing::AssertionResult r = MatchesGolden(c.actual, golden, actuals);
        EXPECT_FALSE(r);
        EXPECT_EQ(std::string(r.message()), c.message);
        // Every mismatch leaves the actual text in actuals as "report.rtf.actual", and each case
        // overwrites the one before.
        EXPECT_EQ(ReadBytes(actuals / "report.rtf.actual"), c.actual);
    }

    // A long line is shown around the difference.
    const std::string longLine(500, 'a');
    WriteBytes(golden, "x\n" + longLine + "\n");
    std::string changed = longLine;
    changed[300] = 'b';
    // The changed character is at index 300, which is column 301. The actual line is shown as 60
    // characters before the difference and 99 after it, with "..." on each side.
    const std::string message = MatchesGolden("x\n" + changed + "\n", golden, actuals).message();
    EXPECT_NE(message.find("line 2, column 301"), std::string::npos) << message;
    EXPECT_NE(message.find("  actual:   ..." + std::string(60, 'a') + "b" + std::string(99, 'a') + "..."),
              std::string::npos)
        << message;
}

// Even with TMM_UPDATE_GOLDEN set to "0", a missing golden file fails the test with instructions
// and is not created.
TEST_F(GoldenHelper, AMissingGoldenFileFailsAndSaysHowToMakeIt) {
    GoldenVariable v("0");
    const ::testing::AssertionResult r = MatchesGolden(stored, golden, actuals);
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("is missing; run the test with TMM_UPDATE_GOLDEN=1"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(golden));
}

}  // namespace
}  // namespace tmm::testing
