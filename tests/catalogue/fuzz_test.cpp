// Thousands of random and mutated part numbers: every run either succeeds or shows exactly one
// failure message, never leaves a file open, and never leaves a half-processed number current.
#include <gtest/gtest.h>

#include <cctype>
#include <random>

#include "catalogue/test_support.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

// Builds one test input. In 60 of 100 draws it starts from a listed valid number and makes one to
// three random edits; otherwise it strings together 0 to 12 random characters. The output depends
// only on the generator's state, so a fixed seed gives a fixed sequence.
std::string RandomPartNumber(std::mt19937& rng) {
    static const std::vector<std::string> valid = {"K10013CP0",  "K10013XM0", "K10013BP0L", "N20020XP6",
                                                   "S05008AR1",  "K10013CZ0", "K11013FJ2C", "K10013TP0",
                                                   "K20020CP4A", "K05008UW0"};
    // randomChar takes 70 of every 100 characters from this set, which holds the letters, digits
    // and punctuation that typed part numbers contain. The rest are any byte from 1 to 255, never
    // zero.
    static const std::string likely = "KSNO0123456789ABCFTUXPRMWZJSVL@ /\\.-+E";
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> anyByte(1, 255);
    auto randomChar = [&] {
        if (pick(rng) < 70) return likely[std::uniform_int_distribution<size_t>(0, likely.size() - 1)(rng)];
        return static_cast<char>(anyByte(rng));
    };
    std::string s;
    if (pick(rng) < 60) {
        // A real number with a few characters changed, inserted or removed.
        s = valid[std::uniform_int_distribution<size_t>(0, valid.size() - 1)(rng)];
        int edits = 1 + pick(rng) % 3;
        for (int e = 0; e < edits; ++e) {
            int what = pick(rng) % 3;
            // at can equal s.size(), so an insert may append. A replace or erase at that position
            // does nothing, because both check at < s.size().
            size_t at = std::uniform_int_distribution<size_t>(0, s.size())(rng);
            if (what == 0 && at < s.size()) s[at] = randomChar();
            // Inserts stop once the string reaches 12 characters, which keeps mutated numbers near
            // the lengths the processor accepts.
            if (what == 1 && s.size() < 12) s.insert(s.begin() + at, randomChar());
            if (what == 2 && at < s.size()) s.erase(at, 1);
        }
        // Lower-casing 30 of 100 mutated numbers exercises the processor's upper-casing on numbers
        // that would otherwise be valid.
        if (pick(rng) < 30)
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
        int n = length(rng);
        for (int i = 0; i < n; ++i) s += randomChar();
    }
    return s;
}

TEST_F(ProcessorTest, RandomPartNumbersSucceedOrShowOneMessage) {
    // The fixed seed makes the 5000 inputs identical on every run, so a failing input printed by
    // an assertion can be reproduced.
    std::mt19937 rng(20261212);
    const std::vector<std::string> options = {"", "P", "V", "S", "T"};
    int successes = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string typed = RandomPartNumber(rng);
        // i % 5 walks through the five Z options in turn, so each option meets a fifth of the
        // inputs.
        std::string option = options[i % options.size()];
        // dataSheets grows only when a run reaches the data sheet, so comparing it with this count
        // tells success from failure.
        int sheetsBefore = dataSheets;
        ASSERT_NO_THROW(Process(typed, option)) << "'" << typed << "'";
        ASSERT_EQ(state().files.OpenCount(), 0) << "'" << typed << "'";
        int notices = 0, failures = 0;
        // The "No fitup allowed" notice does not stop a run. Every other box is counted as a
        // failure message.
        for (const auto& box : ui.boxes) (box.prompt == "No fitup allowed" ? notices : failures)++;
        ASSERT_LE(notices, 1) << "'" << typed << "'";
        const std::string& pn = bearing().partNumber;
        if (dataSheets > sheetsBefore) {
            ++successes;
            ASSERT_EQ(failures, 0) << "'" << typed << "'";
            ASSERT_EQ(ui.entryScreenShown, 0);
            ASSERT_EQ(ui.mainMenuLabel, pn);
            // A successful number is 9 characters, or 10 when it keeps a fit-up letter; that
            // letter must then be the stored fitupCode.
            ASSERT_TRUE(pn.size() == 9 || pn.size() == 10) << "'" << pn << "'";
            ASSERT_TRUE(bearing().crossSectionMm == 8 || bearing().crossSectionMm == 13 ||
                        bearing().crossSectionMm == 20);
            if (pn.size() == 10) {
                ASSERT_EQ(pn.substr(9), bearing().fitupCode);
            }
            const std::string& t = bearing().styleLetter;
            // Styles T, U and A never keep a tenth character, so a success with one of these
            // styles must end as 9 characters.
            if (t == "T" || t == "U" || t == "A") {
                ASSERT_EQ(pn.size(), 9u);
            }
        } else {
            // A failure must show exactly one message and leave neither a current part number nor
            // a main-menu label.
            ASSERT_EQ(failures, 1) << "'" << typed << "'";
            ASSERT_EQ(pn, "");
            ASSERT_EQ(ui.mainMenuLabel, "");
        }
    }
    // The mutations keep enough numbers valid for the success path to be exercised too.
    EXPECT_GT(successes, 100);
    RecordProperty("successes", successes);
}

}  // namespace
}  // namespace tmm::testing
