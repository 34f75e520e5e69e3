// Leading-number reading at the edge of the number range: however the number is written, one
// too large for a double is an overflow (error 6), never an infinite value handed on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "support/run_time_errors.h"

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {


TEST(RuntimeValLimits, NumbersPastTheLargestDoubleAreAnOverflowInEveryBase) {
    const std::string hexDigits(300, 'F');  // 16^300 is past 1.8e308
    const std::string octalDigits(400, '7');
    for (const std::string& text : {"&H" + hexDigits, "&h" + hexDigits, "&O" + octalDigits,
                                    std::string("1e999"), "9" + std::string(400, '9')}) {
        SCOPED_TRACE(text.substr(0, 12));
        EXPECT_EQ(ErrorOf([&] { Val(text); }), err::Overflow);
    }
    // Long but still finite: read as the number it is.
    const double big = Val("&H" + std::string(200, 'F'));
    EXPECT_TRUE(std::isfinite(big));
    EXPECT_GT(big, 1e240);
    EXPECT_DOUBLE_EQ(Val("&H" + std::string(40, '0') + "1F"), 31);
}

}  // namespace
}  // namespace tmm::testing
