/*
 * Writes the current bearing out as a 73-line .bbg file. BbgExportLines builds every line from the
 * bearing record and unit settings, mostly as fixed values and #True#/#False# flags. WriteBbgFile
 * writes those lines through a staged scratch file that is put in place only after a clean close.
 * CreateBbgFile adds the extension, runs the write and reports a runtime error in a message box
 * instead of passing it on.
 */
#include "shell/bbg_export.h"


#include <system_error>

#include "loadlife/load_life.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace fs = std::filesystem;

namespace tmm::shell {

namespace {

std::string Flag(bool value) {
    return value ? "#True#" : "#False#";
}

// A quoted text stays one field on one line: a double quote or a control character in it would
// end the field or the line early, so they are left out.
std::string QuotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Example: A"B followed by a tab and C is written "ABC"; bytes 0x80 and above pass through
        // unchanged.
        if (c == '"' || u < 0x20 || u == 0x7f) continue;
        out += c;
    }
    return out + "\"";
}

// A number written as a number between quotes: its print form and one blank.
std::string QuotedNumber(float value) {
    // The fixed quoted values further down, such as "0.25", are written without this trailing
    // blank.
    return "\"" + rt::PrintText(value) + " \"";
}

float DisplayLength(float inches, float factorLength) {
    // The product is formed in double and then brought to a float through rt::CSngValue; with the
    // metric factor 25.4, a 0.25 in ball is written as about 6.35, and the US factor 1 leaves
    // inches as they are.
    return rt::CSngValue(static_cast<double>(inches) * static_cast<double>(factorLength));
}

// The exported bearing's own free contact angle: that of its run (the last run of this record is
// one), never the last solver run's, which may have been another bearing's. 0 without a bearing.
float FreeContactAngleDeg(const BearingRecord& b) {
    return b.partNumber.empty() ? 0.0f : loadlife::RunContactAngleDeg(b);
}

}  // namespace

std::vector<std::string> BbgExportLines(const State& state) {
    const UnitSettings& u = state.units;
    const BearingRecord& b = state.bearing;
    // notUs is not simply !us: with an unset unitSystem both a metric and an unset export give
    // notUs true and us false, so they write the same flags.
    const bool notUs = u.unitSystem != "US";
    const bool us = u.unitSystem == "US";
    // The preload letters K to Y; clearance letters, "Z", a blank or nothing are not.
    const bool notPreload = b.fitupCode < "K" || b.fitupCode >= "Z";
    const std::string& t = b.styleLetter;

    std::vector<std::string> l;
    l.reserve(kBbgLineCount);
    // Each push adds lines in file order, and the trailing comments number them, so inserting a
    // line shifts every later number.
    l.push_back("Version 0.9.61");                                                // 1
    l.insert(l.end(), 2, "\"\"");                                                 // 2, 3
    l.push_back(Flag(notUs));                                                     // 4
    l.push_back(Flag(us));                                                        // 5
    l.push_back(Flag(notUs));                                                     // 6
    l.push_back(Flag(us));                                                        // 7
    l.push_back(QuotedText(b.partNumber));                                        // 8
    l.insert(l.end(), 2, "0");                                                    // 9, 10
    l.insert(l.end(), 2, "-1");                                                   // 11, 12
    l.insert(l.end(), 3, "0");                                                    // 13 to 15
    l.push_back("-1");                                                            // 16
    l.push_back(Flag(t == "U" || t == "A"));                                      // 17
    l.push_back("0");                                                             // 18
    l.push_back("1");                                                             // 19
    l.push_back("0");                                                             // 20
    l.push_back(Flag(notUs));                                                     // 21
    l.push_back(Flag(notPreload));                                                // 22
    l.push_back(Flag(!notPreload));                                               // 23
    l.push_back(Flag(t == "B"));                                                  // 24
    l.push_back(Flag(t == "F"));                                                  // 25
    l.push_back("1");                                                             // 26
    l.push_back(Flag(true));                                                      // 27
    l.insert(l.end(), 2, Flag(false));                                            // 28, 29
    l.push_back(Flag(t == "X"));                                                  // 30
    l.insert(l.end(), 2, Flag(true));                                             // 31, 32
    l.insert(l.end(), 2, Flag(false));                                            // 33, 34
    l.push_back("0");                                                             // 35
    l.insert(l.end(), 2, Flag(true));                                             // 36, 37
    l.push_back(Flag(false));                                                     // 38
    l.insert(l.end(), 2, "1");                                                    // 39, 40
    l.push_back(Flag(false));                                                     // 41
    l.push_back(Flag(true));                                                      // 42
    l.insert(l.end(), 5, Flag(false));                                            // 43 to 47
    l.push_back(Flag(true));                                                      // 48
    l.insert(l.end(), 6, Flag(false));                                            // 49 to 54
    l.push_back("0");                                                             // 55
    l.push_back(Flag(t == "C"));                                                  // 56
    l.push_back(Flag(false));                                                     // 57
    l.push_back("0");                                                             // 58
    l.push_back("1");                                                             // 59
    l.push_back(Flag(false));                                                     // 60
    l.push_back(Flag(b.zSeparatorOption == "P"));                                 // 61
    l.push_back(Flag(false));                                                     // 62
    l.push_back(Flag(b.zSeparatorOption == "V"));                                 // 63
    // Both diameters go out in display units, so a metric file carries millimetres beside the
    // fixed values that follow.
    l.push_back(QuotedNumber(DisplayLength(b.ballDiameterIn, u.factorLength)));   // 64
    l.push_back(QuotedNumber(DisplayLength(b.pitchDiameterIn, u.factorLength)));  // 65
    l.push_back(QuotedNumber(29000000.0f));                                       // 66
    l.push_back("\"0.25\"");                                                      // 67
    l.insert(l.end(), 2, "\"\"");                                                 // 68, 69
    l.push_back("\"0.04\"");                                                      // 70
    l.push_back("\"53\"");                                                        // 71
    l.push_back(QuotedNumber(b.contactConstantCiCo));                             // 72
    l.push_back(QuotedNumber(FreeContactAngleDeg(b)));                            // 73
    return l;
}

void WriteBbgFile(State& state, const fs::path& path) {
    // All lines are built before a file number is taken or anything is opened.
    const std::vector<std::string> lines = BbgExportLines(state);
    rt::StagedFiles staged;
    const int n = state.files.FreeFile();
    try {
        // Written through the scratch file's own descriptor; its close checks that every byte
        // reached the file (a full disk may only show then).
        state.files.OpenOutput(n, staged.StageForWriting(path), path);
        for (const auto& line : lines) state.files.PrintLine(n, line);
        state.files.Close(n);
        // The scratch file is put in place at path only after Close has returned without raising.
        staged.PutInPlace();
    } catch (...) {
        // File number n is discarded and PutInPlace is skipped, so path is not given the partial
        // file, and the exception goes on unchanged.
        state.files.Discard(n);
        throw;
    }
}

fs::path WithBbgExtension(fs::path chosen) {
    // Example: "report" becomes "report.bbg", "report.txt" stays as typed, and a path ending in a
    // separator, whose filename is empty, gets nothing added.
    if (!chosen.filename().empty() && !chosen.has_extension()) chosen += ".bbg";
    return chosen;
}

bool CreateBbgFile(State& state, const fs::path& chosen, MessagePort& messages) {
    const fs::path path = WithBbgExtension(chosen);
    try {
        WriteBbgFile(state, path);
    } catch (const rt::RuntimeError& e) {
        messages.MsgBox("The file " + path.string() + " could not be written (" + e.description() +
                            "). Nothing was saved.",
                        msgbox::Exclamation, "BBG file not saved");
        return false;
    }
    return true;
}

}  // namespace tmm::shell
