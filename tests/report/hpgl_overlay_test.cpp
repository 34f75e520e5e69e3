/*
 * Tests the reader that turns an HPGL overlay file into drawing commands. Each test writes an
 * overlay under the fixture's overlays folder and opens the log and the document as files 4 and 1.
 * It runs WriteHpglOverlay, then closes both files and parses the log into records. Plotter units
 * become inches at 1016 per inch from an origin at (0.25, 0.625), so PU1016,1016 lands at (1.25,
 * 1.625). Every path, including the failing ones, must leave file 3 closed and the document's RTF
 * groups balanced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "report/log_records.h"
#include "report/report_fixture.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using testing::Balance;
using testing::LogRecord;
using testing::ParseLog;
using testing::ReportTest;

class HpglOverlay : public ReportTest {
protected:
    // Draws `text` as an overlay file and returns the log records.
    std::vector<LogRecord> Draw(const std::string& text) {
        WriteOverlay("t.ovl", text);
        OpenFiles();
        WriteHpglOverlay(state, "t.ovl");
        // File 3 is the overlay's file number, and it must be closed again once the writer
        // returns, whatever was drawn.
        EXPECT_FALSE(state.files.IsOpen(3));
        // Closing file 1 first leaves the document complete on disk; only the log's records are
        // returned and checked.
        Rtf();
        return ParseLog(Log());
    }
    // One straight-line record holds exactly seven values: x1, y1, x2, y2 in inches, then colour,
    // width and dash pattern, compared as their literal strings.
    static void ExpectLine(const LogRecord& r, double x1, double y1, double x2, double y2, const char* colour,
                           const char* width, const char* dash) {
        EXPECT_EQ(r.word, "RTFDATASHEETLINE");
        ASSERT_EQ(r.values.size(), 7u);
        EXPECT_NEAR(r.num(0), x1, 1e-12);
        EXPECT_NEAR(r.num(1), y1, 1e-12);
        EXPECT_NEAR(r.num(2), x2, 1e-12);
        EXPECT_NEAR(r.num(3), y2, 1e-12);
        EXPECT_EQ(r.values[4], colour);
        EXPECT_EQ(r.values[5], width);
        EXPECT_EQ(r.values[6], dash);
    }
};

TEST_F(HpglOverlay, PenUpAndDown) {
    // SP2 selects a pen, which gives width 9525 instead of the 19050 seen before any SP. PD with
    // four numbers draws two joined segments starting from the PU point.
    auto recs = Draw("IN;SP2;PU1016,1016;PD2032,1016,2032,2032;");
    ASSERT_EQ(recs.size(), 2u);
    ExpectLine(recs[0], 1.25, 1.625, 2.25, 1.625, "0", "9525", "0");
    ExpectLine(recs[1], 2.25, 1.625, 2.25, 2.625, "0", "9525", "0");
}

TEST_F(HpglOverlay, NumberSeparatorsAndSlots) {
    struct Case {
        const char* file;
        std::vector<std::vector<double>> lines;
    };
    // No case selects a pen, so every expected line has colour 0, width 19050 and dash 0.
    const Case cases[] = {
        // The pen starts at the page's corner, not at the plotter origin.
        {"PD2032,1016;", {{0, 0, 2.25, 1.625}}},
        {"PD2032 1016;", {{0, 0, 2.25, 1.625}}},
        {"PD ,2032,, 1016 ;", {{0, 0, 2.25, 1.625}}},
        // PU takes the first point only; the fifth and later numbers of PD are ignored.
        {"PU100,100,200,200;PD300,300;",
         {{0.25 + 100 / 1016.0, 0.625 + 100 / 1016.0, 0.25 + 300 / 1016.0, 0.625 + 300 / 1016.0}}},
        {"PD1016,0,2032,0,3048,0;", {{0, 0, 1.25, .625}, {1.25, .625, 2.25, .625}}},
        {"PD100;PD1016,0;", {{0, 0, 1.25, .625}}},          // one number: nothing, the pen stays
        {"PA;PD1016,0;", {{0.25, 0.625, 1.25, 0.625}}},     // PA alone: the plotter origin
        {"PU0,0PD1016,0\r", {{0.25, 0.625, 1.25, 0.625}}},  // an upper-case letter begins the next command
        {"pd100,100;PU0,0;pd5,5;", {}},                     // lower case is skipped
        {"\x1b.(junk;PD\nPU0,0;PD1016,0;", {{0.25, 0.625, 1.25, 0.625}}},  // escape sequence to the line feed
        {"LBLABEL PD1016,0;\x03PD1016,0;", {{0, 0, 1.25, .625}}},          // a label runs to its terminator
        {"CI100;XX1,2,3;PD1016,0;", {{0, 0, 1.25, .625}}},                 // unknown commands draw nothing
        {"PU1e1,-1016;PD0,1016E0;", {{0.25 + 10 / 1016.0, -0.375, 0.25, 1.625}}},
    };
    for (const auto& c : cases) {
        auto recs = Draw(c.file);
        // A count mismatch stops the case before c.lines could be indexed past its end.
        ASSERT_EQ(recs.size(), c.lines.size()) << c.file;
        for (size_t i = 0; i < recs.size(); ++i) {
            SCOPED_TRACE(c.file);
            const auto& l = c.lines[i];
            ExpectLine(recs[i], l[0], l[1], l[2], l[3], "0", "19050", "0");
        }
    }
}

TEST_F(HpglOverlay, LineTypesPensAndWidths) {
    // Each PD0,0 draws one zero-length line, so record i shows the pen state left by the commands
    // before the i-th PD; eleven PDs give the eleven rows below.
    auto recs = Draw(
        "LT3;PD0,0;LT;PD0,0;LT-5;PD0,0;LT2;PD0,0;LT0;SP1;PD0,0;SP5;PD0,0;SP10;PD0,0;"
        "PW0.35;PD0,0;PW0.3;PD0,0;PW.45;SP13;PD0,0;SP15;PD0,0;");
    // Read off the table: LT3 gives dash 6, LT alone and LT0 give 0, and LT-5 and LT2 both give 8.
    // Once an SP has run, the width stays 9525 through the PW commands.
    const char* expected[][3] = {
        {"0", "19050", "6"},      {"0", "19050", "0"},       {"0", "19050", "8"},    {"0", "19050", "8"},
        {"255", "9525", "0"},     {"255", "9525", "0"},      {"49344", "9525", "0"}, {"3394611", "9525", "0"},
        {"3394611", "9525", "0"}, {"16711935", "9525", "0"}, {"0", "9525", "0"},
    };
    ASSERT_EQ(recs.size(), std::size(expected));
    for (size_t i = 0; i < recs.size(); ++i) {
        EXPECT_EQ(recs[i].values[4], expected[i][0]) << i;
        EXPECT_EQ(recs[i].values[5], expected[i][1]) << i;
        EXPECT_EQ(recs[i].values[6], expected[i][2]) << i;
    }
}

TEST_F(HpglOverlay, ArcsAndCircles) {
    // The pen at (2.25, 1.625) and the centre at (1.25, 1.625) give a radius of 1 inch. A 360
    // sweep is written as one RTFCIRCLE record with centre, radius, colour and width rather than
    // as segments.
    auto recs = Draw("SP2;PU2032,1016;AA1016,1016,360;");
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].word, "RTFCIRCLE");
    EXPECT_DOUBLE_EQ(recs[0].num(0), 1.25);
    EXPECT_DOUBLE_EQ(recs[0].num(1), 1.625);
    EXPECT_DOUBLE_EQ(recs[0].num(2), 1);
    EXPECT_EQ(recs[0].values[3], "0");
    EXPECT_EQ(recs[0].values[4], "9525");

    // A quarter circle anticlockwise from the pen, radius 1 in: 30 segments; the pen stays put.
    recs = Draw("PU2032,1016;AA1016,1016,90;PD2032,0;");
    // 30 arc segments plus the PD line after them; the arc ends at (1.25, 2.625), a quarter turn
    // anticlockwise from the start.
    ASSERT_EQ(recs.size(), 31u);
    EXPECT_NEAR(recs[0].num(0), 2.25, 1e-12);
    EXPECT_NEAR(recs[0].num(1), 1.625, 1e-12);
    EXPECT_NEAR(recs[29].num(2), 1.25, 1e-9);
    EXPECT_NEAR(recs[29].num(3), 2.625, 1e-9);
    // Each segment starts where the previous one ended, and each start lies 1 inch from the
    // centre.
    for (size_t i = 1; i < 30; ++i) {
        EXPECT_DOUBLE_EQ(recs[i].num(0), recs[i - 1].num(2));
        EXPECT_NEAR(std::hypot(recs[i].num(0) - 1.25, recs[i].num(1) - 1.625), 1, 1e-9);
    }
    EXPECT_NEAR(recs[30].num(0), 2.25, 1e-12) << "the arc does not move the pen";

    // Clockwise, small radius: 6 segments ending below the centre.
    recs = Draw("PU1036,1016;AA1016,1016,-90;");
    // At a radius of 20 plotter units the sweep is cut into 6 segments rather than 30. It ends
    // 20/1016 inch below the centre.
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_NEAR(recs[5].num(3), 1.625 - 20 / 1016.0, 1e-9);

    // No extent or no radius: nothing.
    EXPECT_TRUE(Draw("PU2032,1016;AA1016,1016;AA1016,1016,0;").empty());
    // With the pen on the centre the radius is 0, so neither the quarter arc nor the full circle
    // draws anything.
    EXPECT_TRUE(Draw("PU1016,1016;AA1016,1016,90;AA1016,1016,360;").empty());
}

TEST_F(HpglOverlay, FailuresCloseTheOverlayFile) {
    struct Case {
        const char* file;
        int error;
        size_t linesBefore;
    };
    // linesBefore counts the lines drawn before the error; they stay in the log.
    const Case cases[] = {
        {"PU0,0;PD1016,0;PD1016", rt::err::InputPastEnd, 1},  // cut off inside a command
        {"PU0,0;\x1b.(", rt::err::InputPastEnd, 0},           // cut off inside an escape sequence
        {"PD1e20,0;", rt::err::Overflow, 0},                  // a point off any page
        {"PD1e999,0;", rt::err::Overflow, 0},
    };
    for (const auto& c : cases) {
        WriteOverlay("bad.ovl", c.file);
        OpenFiles();
        try {
            WriteHpglOverlay(state, "bad.ovl");
            ADD_FAILURE() << c.file;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.file;
        }
        // Even when an error is thrown, file 3 ends closed, and the document can still be closed
        // and read.
        EXPECT_FALSE(state.files.IsOpen(3)) << c.file;
        Rtf();
        EXPECT_EQ(ParseLog(Log()).size(), c.linesBefore) << c.file;
    }

    OpenFiles();
    try {
        // A name with no file under the overlays folder raises FileNotFound.
        WriteHpglOverlay(state, "missing.ovl");
        ADD_FAILURE();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::FileNotFound);
    }
    // A name made of parent-folder parts also raises a run-time error and leaves file 3 closed.
    EXPECT_THROW(WriteHpglOverlay(state, "..\\..\\etc\\passwd"), rt::RuntimeError);
    EXPECT_FALSE(state.files.IsOpen(3));
}

// Random and truncated files never crash or hang the reader: each either draws or stops with a
// run-time error, and leaves the document's groups balanced shape by shape.
TEST_F(HpglOverlay, RandomAndTruncatedFiles) {
    // Every prefix of this text is drawn, from empty to whole. It mixes commands, an escape
    // sequence ended by a line feed, a label ended by \x03, and arcs in both directions.
    const std::string valid =
        "IN;SP1;PW0.35;LT3;PU100,200;PD300,400,500,600;\x1b.(x\nPA;AA1016,1016,90;AA0,0,360;"
        "LBHello\x03PU1,1PD2,2;LT;SP15;CI5;AA1016,1016,-45;PD-100,-200;";
    size_t failures = 0;
    for (size_t n = 0; n <= valid.size(); ++n) {
        WriteOverlay("cut.ovl", valid.substr(0, n));
        OpenFiles();
        try {
            WriteHpglOverlay(state, "cut.ovl");
        } catch (const rt::RuntimeError&) {
            ++failures;
        }
        EXPECT_FALSE(state.files.IsOpen(3));
        // Balance must end at depth 0 whether the prefix drew or failed. Log() then closes file 4
        // before the next OpenFiles reopens it.
        EXPECT_EQ(Balance(Rtf()).end, 0) << n;
        Log();
    }
    // At least one prefix must fail, so cut-off input really reaches the error paths.
    EXPECT_GT(failures, 0u);

    // A fixed seed makes the 1500 random files the same on every run, so a failure can be
    // repeated.
    std::mt19937 rng(20261212);
    const std::string alphabet = "PUDAILTSWBCNX0123456789.,-+ ;E{}\r\n\x03\x1b\x1apud\xff\x80";
    for (int file = 0; file < 1500; ++file) {
        std::string text;
        size_t len = rng() % 120;
        for (size_t i = 0; i < len; ++i) {
            // About one byte in sixteen is any byte value; the rest come from the alphabet of
            // command letters, digits, separators and control bytes.
            if (rng() % 16 == 0)
                text += static_cast<char>(rng() % 256);
            else
                text += alphabet[rng() % alphabet.size()];
        }
        WriteOverlay("rnd.ovl", text);
        OpenFiles();
        try {
            WriteHpglOverlay(state, "rnd.ovl");
        } catch (const rt::RuntimeError&) {
        }
        EXPECT_FALSE(state.files.IsOpen(3));
        EXPECT_EQ(Balance(Rtf()).end, 0);
        Log();
    }
}

}  // namespace
}  // namespace tmm::testing
