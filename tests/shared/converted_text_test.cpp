// The one text of a value converted into other units, against the room it is written in: as many
// significant digits as the room shows (seven at most), rounded, never cut, the exponent whole.
#include "shared/converted_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace tmm::testing {
namespace {

// A room of `n` characters.
TextRoom Characters(std::size_t n) {
    return [n](std::string_view text) { return text.size() <= n; };
}

TEST(ConvertedText, AsManyDigitsAsTheRoomShowsWithTheExponentWhole) {
    struct Case {
        const char* what;
        double value;
        std::size_t room;  // 0: no room given
        const char* text;
    };
    // The values are the program's conversions with its single-precision factors (25.4 mm,
    // 0.2248089 lb/N, 8.850744 in-lb/N-m), worked out apart to ten digits.
    const Case cases[] = {
        {"0.001 mm in inches, no room", 3.937007933e-05, 0, "3.937008E-05"},
        {"0.001 mm in inches, 9 characters", 3.937007933e-05, 9, "3.937E-05"},
        {"0.001 mm in inches, 11 characters", 3.937007933e-05, 11, "3.93701E-05"},
        {"0.00001 N in pounds, 8 characters", 2.248089015e-06, 8, "2.25E-06"},
        {"5,000,000 lb in newtons, 10 characters", 22241112.19, 10, "2.2241E+07"},
        {"5,000,000 lb in newtons, 12 characters", 22241112.19, 12, "2.224111E+07"},
        {"a negative load beyond a box, 10 characters", -4.448222437e39, 10, "-4.448E+39"},
        {"0.001 in-lb in N-m, 11 characters", 1.129848487e-04, 11, ".0001129848"},
        {"0.001 in-lb in N-m, 10 characters", 1.129848487e-04, 10, ".000112985"},
        {"0.001 in-lb in N-m, 9 characters", 1.129848487e-04, 9, ".00011298"},
        {"0.001 in-lb in N-m, 8 characters", 1.129848487e-04, 8, ".000113"},
        {"a level of 0.03 mm in inches, 8 characters", 1.181102380e-03, 8, ".0011811"},
        {"a hair below 1E-04 rounds up to plain digits", 9.99999996e-05, 0, ".0001"},
        {"a hair below 1E+07 rounds up to the exponent", 9999999.6, 0, "1E+07"},
        {"a whole number stays whole", 1000, 4, "1000"},
        {"a room narrower than one digit", 4.940656458e-324, 3, "5E-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConvertedText(c.value, c.room == 0 ? TextRoom{} : Characters(c.room)), c.text);
    }
}

}  // namespace
}  // namespace tmm::testing
