// Writing text that is plain ASCII as it stands, against converting every piece (kept here as
// the reference): files written piece by piece, with line ends inside pieces and print zones that
// depend on the column, must come out byte for byte the same. Likewise files collected in memory
// and written a block at a time, against every piece written as it comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/text.h"
#include "support/files.h"
#include "support/run_time_errors.h"
#include "support/output_file.h"

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {
namespace reference {

// The file as converting every piece and counting the column character by character gives it.
struct Writer {
    std::string bytes;
    long column = 0;
    void Put(std::string_view utf8) {
        std::string converted = Utf8ToCp1252(utf8);
        bytes += converted;
        for (char c : converted) {
            if (c == '\n')
                column = 0;
            else if (c != '\r')
                ++column;
        }
    }
    void NextZone() { Put(std::string(static_cast<size_t>((column / 14 + 1) * 14 - column), ' ')); }
};

// Input # field by field, as reading a character at a time gave it.
struct FieldReader {
    std::string d;
    size_t pos = 0;
    bool afterComma = false;
    bool AtEnd() const {
        size_t p = pos;
        while (p < d.size() && (d[p] == '\x1a')) ++p;
        return p >= d.size();
    }
    // The next field; false past the end (error 62).
    bool Next(std::string& field) {
        auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
        auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
        while (pos < d.size() && isSpace(d[pos])) ++pos;
        bool emptyAtLineEnd = afterComma && pos < d.size() && isBreak(d[pos]);
        if (!emptyAtLineEnd) {
            while (pos < d.size() && (isSpace(d[pos]) || isBreak(d[pos]))) ++pos;
            if (AtEnd()) return false;
        }
        field.clear();
        if (emptyAtLineEnd) {
        } else if (d[pos] == '"') {
            ++pos;
            while (pos < d.size() && d[pos] != '"') field += d[pos++];
            if (pos < d.size()) ++pos;
            while (pos < d.size() && d[pos] != ',' && !isBreak(d[pos])) ++pos;
        } else {
            while (pos < d.size() && d[pos] != ',' && !isBreak(d[pos])) field += d[pos++];
            field = RTrim(field);
            while (!field.empty() && field.back() == '\t') field.pop_back();
        }
        afterComma = false;
        if (pos < d.size()) {
            if (d[pos] == ',') {
                ++pos;
                afterComma = true;
            } else if (d[pos] == '\r') {
                ++pos;
                if (pos < d.size() && d[pos] == '\n') ++pos;
            } else if (d[pos] == '\n') {
                ++pos;
            }
        }
        return true;
    }
};

}  // namespace reference

TEST(FilesDifferential, PiecesWithAndWithoutConversionGiveTheSameBytes) {
    const std::vector<std::string> pieces = {
        "",        "A",          "{\\sp{\\sn fFilled}{\\sv 0}}", "\r\n",   "a\nb",     "x\ry",      "Ø Shaft",
        "Tarnova-MM™", "\xC3",   "caf\xC3\xA9 au lait",          "line\r\n", "  ",      "\x80\x81", "1234567890123"};
    tmm::testing::ScratchFolder dir("tmm-rt-diff-");
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round) {
        const auto path = dir.path() / ("out" + std::to_string(round) + ".txt");
        Files files;
        OpenOutputFile(files, 1, path);
        reference::Writer want;
        for (int step = 0; step < 200; ++step) {
            const auto& piece = pieces[random() % pieces.size()];
            switch (random() % 4) {
                case 0:
                    files.Print(1, piece);
                    want.Put(piece);
                    break;
                case 1:
                    files.PrintLine(1, piece);
                    want.Put(piece);
                    want.Put("\r\n");
                    break;
                case 2:
                    files.NextZone(1);
                    want.NextZone();
                    break;
                default:
                    files.Print(1, piece);
                    want.Put(piece);
                    files.NextZone(1);
                    want.NextZone();
                    break;
            }
        }
        files.Close(1);
        ASSERT_EQ(tmm::testing::ReadBytes(path), want.bytes) << round;
    }
}

// Pieces of every size around the block a file is written in, appended files, and files closed
// without a check (discarded, or all at once): every byte arrives, in order, once.
TEST(FilesDifferential, BlockWritesGiveEveryPieceInOrder) {
    tmm::testing::ScratchFolder dir("tmm-rt-blocks-");
    std::mt19937 random(29);
    const std::vector<size_t> sizes = {0, 1, 2, 100, 4095, 4096, 65535, 65536, 65537, 200000};
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const auto path = dir.path() / ("out" + std::to_string(round) + ".txt");
        std::string want;
        if (round % 3 == 1) {
            Files first;
            OpenOutputFile(first, 1, path);
            first.Print(1, "kept\r\n");
            first.Close(1);
            want = "kept\r\n";
        }
        Files files;
        OpenOutputFile(files, 2, path, /*append=*/round % 3 == 1);
        for (int step = 0; step < 40; ++step) {
            std::string piece(sizes[random() % sizes.size()], static_cast<char>('a' + step % 26));
            if (!piece.empty()) piece.back() = '.';
            files.Print(2, piece);
            want += piece;
        }
        switch (round % 4) {
            case 0:
                files.Close(2);
                break;
            case 1:
                files.Discard(2);
                break;
            default:
                files.CloseAll();
                break;
        }
        ASSERT_EQ(tmm::testing::ReadBytes(path), want);
    }
}

// Fields of table text with blanks, tabs, quotes, empty fields and line ends of every kind,
// against the field reader that took a character at a time.
TEST(FilesDifferential, InputFieldsMatchReadingACharacterAtATime) {
    tmm::testing::ScratchFolder dir("tmm-rt-fields-");
    std::mt19937 random(53);
    const std::string alphabet = "ab1.  \t\t,,\"\r\n\x1a";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const size_t length = random() % 60;
        for (size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        const auto path = dir.path() / "table.csv";
        tmm::testing::WriteBytes(path, text);
        reference::FieldReader want{text};
        Files files;
        files.OpenInput(1, path);
        std::string expected;
        for (int field = 0;; ++field) {
            const bool more = want.Next(expected);
            std::string got;
            const int error = tmm::testing::ErrorOf([&] { got = files.InputField(1); });
            ASSERT_EQ(error, more ? 0 : 62) << round << " field " << field;
            if (!more) break;
            ASSERT_EQ(got, expected) << round << " field " << field;
        }
    }
}

// One set of numbered files writing file after file, two at a time, closed or discarded in any
// order: each file holds its own bytes and nothing of a file written before it.
TEST(FilesDifferential, FileAfterFileEachHoldsOnlyItsOwnBytes) {
    tmm::testing::ScratchFolder dir("tmm-rt-reuse-");
    std::mt19937 random(41);
    Files files;
    std::string want[3];
    std::filesystem::path paths[3];
    int name = 0;
    auto open = [&](int number) {
        paths[number] = dir.path() / ("f" + std::to_string(name++) + ".txt");
        OpenOutputFile(files, number, paths[number]);
        want[number].clear();
    };
    open(1);
    open(2);
    for (int step = 0; step < 300; ++step) {
        const int number = 1 + static_cast<int>(random() % 2);
        switch (random() % 6) {
            case 0:
                files.Close(number);
                ASSERT_EQ(tmm::testing::ReadBytes(paths[number]), want[number]) << step;
                open(number);
                break;
            case 1:
                files.Discard(number);
                ASSERT_EQ(tmm::testing::ReadBytes(paths[number]), want[number]) << step;
                open(number);
                break;
            default: {
                std::string piece(random() % 3 == 0 ? 70000 : random() % 300, static_cast<char>('a' + step % 26));
                files.PrintLine(number, piece);
                want[number] += piece + "\r\n";
                break;
            }
        }
    }
    files.CloseAll();
    for (int number : {1, 2}) EXPECT_EQ(tmm::testing::ReadBytes(paths[number]), want[number]);
}

}  // namespace
}  // namespace tmm::testing
