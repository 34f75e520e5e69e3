// The drawing-command log read back when it is not whole: cut off at any line, or holding a value
// no number can take. The reader never passes such a log off as complete, keeps every whole record
// before the damage and says at which line the damage is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/drawing_log_reader.h"
#include "report/sheet_logs.h"
#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using O = DrawingLog::Outcome;

std::string GoldenLog() {
    return SheetLog("K10013CP0_metric");
}

TEST(DrawingLogDamage, ALogCutAtAnyLineEndIsNeverComplete) {
    const std::string full = GoldenLog();
    const DrawingLog whole = ParseDrawingLog(full);
    ASSERT_EQ(whole.outcome, O::Complete);
    ASSERT_GT(whole.records.size(), 100u);
    const std::size_t end = full.rfind("ALLDONE");
    ASSERT_NE(end, std::string::npos);
    int cuts = 0;
    std::size_t lastCount = 0;
    for (std::size_t at = 0; at <= end; at = full.find('\n', at) + 1) {
        SCOPED_TRACE("cut at byte " + std::to_string(at));
        const DrawingLog cut = ParseDrawingLog(full.substr(0, at));
        EXPECT_TRUE(cut.outcome == O::EndOfFile || cut.outcome == O::CutShort);
        // Every whole record before the cut, as the whole log has it, and no other.
        ASSERT_LE(cut.records.size(), whole.records.size());
        EXPECT_GE(cut.records.size(), lastCount);
        lastCount = cut.records.size();
        for (std::size_t i = 0; i < cut.records.size(); ++i) {
            EXPECT_EQ(cut.records[i].word, whole.records[i].word);
            EXPECT_EQ(cut.records[i].values, whole.records[i].values);
        }
        ++cuts;
    }
    EXPECT_EQ(lastCount, whole.records.size());
    EXPECT_GT(cuts, 200);
}

// Every value the log's writers write fits single precision: one beyond it was not written by them.
TEST(DrawingLogDamage, NumbersBeyondSinglePrecisionAreDamageAtTheirLine) {
    const std::string line = "RTFLINE\r\n 1 2 3 4 0 9525 \r\n";
    struct Case {
        std::string value;
        bool damaged;
    };
    const std::vector<Case> cases = {{"1e999", true},   {"-1e999", true},  {"1E+400", true},
                                     {"1e-999", false}, {"1.7e308", true}, {"-1e308", true},
                                     {"3.4e38", false}, {"-3.4e38", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const DrawingLog log = ParseDrawingLog(line + line + "RTFLINE\r\n 1 2 " + c.value + " 4 0 9525 \r\n" +
                                               line + "ALLDONE\r\n");
        if (c.damaged) {
            EXPECT_EQ(log.outcome, O::Malformed);
            EXPECT_EQ(log.problemLine, 6);
            EXPECT_EQ(log.records.size(), 2u);
        } else {
            EXPECT_EQ(log.outcome, O::Complete);
            ASSERT_EQ(log.records.size(), 4u);
            EXPECT_NO_THROW(log.records[2].Number(2));
        }
    }
}

}  // namespace
}  // namespace tmm::testing
