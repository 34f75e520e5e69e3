#pragma once
// Golden files: a document the program writes, compared byte for byte with the copy kept beside
// its test (the clock is fixed). With TMM_UPDATE_GOLDEN=1 (exactly "1") the test writes the copy
// instead of comparing; any other value, "0" too, compares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/files.h"

namespace tmm::testing {

// The golden file `relative` of the running test's folder (its golden/ subfolder).
#ifdef TMM_TEST_DATA_DIR
inline std::filesystem::path GoldenPath(const std::string& relative) {
    return std::filesystem::path(TMM_TEST_DATA_DIR) / "golden" / relative;
}
#endif

// True when the golden files are to be rewritten rather than compared.
inline bool UpdatingGolden() {
    const char* v = std::getenv("TMM_UPDATE_GOLDEN");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

namespace golden_detail {

// Line `index` (from 0) of `text` without its line end, and whether there is one.
inline bool LineAt(const std::string& text, std::size_t index, std::string& line) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return false;
        start = end + 1;
    }
    if (start >= text.size() && index > 0) return false;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line = text.substr(start, end - start);
    return true;
}

// A long line shown around `column`: up to 60 characters before it and 100 from it.
inline std::string Around(const std::string& line, std::size_t column) {
    const std::size_t from = column > 60 ? column - 60 : 0;
    std::string shown = (from > 0 ? "..." : "") + line.substr(from, 160);
    if (from + 160 < line.size()) shown += "...";
    std::string out;
    for (char c : shown) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

}  // namespace golden_detail

// Compares `actual` with the golden file, or rewrites the file when UpdatingGolden(). On a
// mismatch the failure names the first line that differs, with its number and both versions,
// and the whole actual text is left as <name>.actual in `actualFolder` (the test's working
// folder unless given).
//     EXPECT_TRUE(MatchesGolden(rtf, GoldenPath("empty_report.rtf")));
inline ::testing::AssertionResult MatchesGolden(const std::string& actual,
                                                const std::filesystem::path& golden,
                                                const std::filesystem::path& actualFolder = {}) {
    if (UpdatingGolden()) {
        WriteBytes(golden, actual);
        return ::testing::AssertionSuccess() << golden << " rewritten";
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(golden, ec))
        return ::testing::AssertionFailure()
               << golden << " is missing; run the test with TMM_UPDATE_GOLDEN=1";
    const std::string expected = ReadBytes(golden);
    if (actual == expected) return ::testing::AssertionSuccess();

    const std::string name = golden.filename().string();
    const std::filesystem::path folder =
        actualFolder.empty() ? std::filesystem::current_path() : actualFolder;
    WriteBytes(folder / (name + ".actual"), actual);
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const std::size_t index = static_cast<std::size_t>(
        std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t column = at == 0 || lineStart == std::string::npos ? at : at - lineStart - 1;
    std::string want, got;
    const bool hasWant = golden_detail::LineAt(expected, index, want);
    const bool hasGot = golden_detail::LineAt(actual, index, got);
    std::ostringstream out;
    out << name << " differs from line " << index + 1 << ", column " << column + 1 << " (see " << name
        << ".actual in "
        << (actualFolder.empty() ? std::string("the test's working folder") : folder.string())
        << "):\n"
        << "  expected: "
        << (hasWant ? golden_detail::Around(want, column) : "(the file ends before this line)")
        << "\n  actual:   "
        << (hasGot ? golden_detail::Around(got, column) : "(the text ends before this line)");
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace tmm::testing
