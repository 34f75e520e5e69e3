/*
 * Checks how ReadExtrasSwitches reads an Extras.txt in a scratch installation folder. Switch
 * keywords set one flag of state.extras to -1, FOOTER lines set the footer text, and BBG, ALTQUIST
 * and TEMPFITS call the matching method of the controls passed in. RecordingControls logs those
 * calls in order. Reading keeps one folder, State and log, so repeated reads build on the same
 * state. Matching is tested for letter case, stray blanks, prefixes, short lines and a missing or
 * unreadable file.
 */
#include "shell/extras_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {


// Logs each call under a fixed name so the order of calls, duplicates included, can be compared as
// a list.
struct RecordingControls : ExtrasControls {
    std::vector<std::string> calls;
    void ShowCreateBbgItem() override { calls.push_back("BBG"); }
    void ShowSolverDataButton() override { calls.push_back("ALTQUIST"); }
    void ShowTempFitsButton() override { calls.push_back("TEMPFITS"); }
};

struct Reading {
    ScratchFolder dir{"tmm-shell-"};
    State state{rt::InstallFolder(dir.path())};
    RecordingControls controls;
    // Overwrites Extras.txt each time, so a second Read sees only the new file but keeps the state
    // the first one set.
    bool Read(const std::string& content) {
        dir.Write("Extras.txt", content);
        return ReadExtrasSwitches(state, controls);
    }
};

TEST(ExtrasFile, EachKeywordSetsItsOwnFlagInAnyLetterCase) {
    struct Case {
        const char* line;
        std::int16_t ExtrasSwitches::*flag;
    };
    const std::vector<Case> cases = {
        {"DEFLECTION", &ExtrasSwitches::showDeflectionConstants},
        {"quorvel", &ExtrasSwitches::showCustomPictures},
        {"Fax Cover", &ExtrasSwitches::showFaxCover},
        {"DRAVONEK", &ExtrasSwitches::showInternalDetails},
        {"fenstrop", &ExtrasSwitches::isStartAtPartEntry},
        {"skip intro", &ExtrasSwitches::isIntroSkipped},
        {"BALL SHOW", &ExtrasSwitches::showBallLoadPlot},
        {"lube film", &ExtrasSwitches::showLubeFilmCheck},
        {"PATH STRESS", &ExtrasSwitches::showContactStress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Reading r;
        EXPECT_TRUE(r.Read(std::string(c.line) + "\r\n"));
        EXPECT_EQ(r.state.extras.*c.flag, -1);
        int on = 0;
        // Exactly one flag of the table being on means the keyword touched no other switch.
        for (const auto& other : cases) on += (r.state.extras.*other.flag == -1);
        EXPECT_EQ(on, 1);
        EXPECT_TRUE(r.controls.calls.empty());
    }
}

TEST(ExtrasFile, KeywordMustStandAlone) {
    Reading r;
    // Each line has a leading blank, a trailing blank, a doubled inner blank, a leading tab or a
    // letter in front, and none of these lines matches.
    EXPECT_TRUE(r.Read(" SKIP INTRO\r\nSKIP INTRO \r\nSKIP  INTRO\r\n\tBBG\r\nXDEFLECTION\r\n"));
    EXPECT_EQ(r.state.extras.isIntroSkipped, 0);
    EXPECT_EQ(r.state.extras.showDeflectionConstants, 0);
    EXPECT_TRUE(r.controls.calls.empty());
}

TEST(ExtrasFile, FooterLines) {
    struct Case {
        const char* name;
        std::string content;
        std::string footer;
        std::vector<std::string> calls;
    };
    // The footer is what follows the six letters of FOOTER, with blanks kept. The text "kept" is
    // preset so the short line shows that a non-matching line leaves it alone.
    const std::vector<Case> cases = {
        {"mixed case, blank kept", "Footer Printed for test\r\n", " Printed for test", {}},
        {"keyword alone", "FOOTER\r\n", "", {}},
        {"last wins", "FOOTER one\r\nfooter  two\r\n", "  two", {}},
        {"not the BBG keyword", "FOOTERBBG\r\n", "BBG", {}},
        {"last line without end", "BBG\r\nfooterX", "X", {"BBG"}},
        {"short line is no footer", "FOOTE\r\n", "kept", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r;
        r.state.extras.footerText = "kept";
        EXPECT_TRUE(r.Read(c.content));
        EXPECT_EQ(r.state.extras.footerText, c.footer);
        EXPECT_EQ(r.controls.calls, c.calls);
    }
}

TEST(ExtrasFile, ControlKeywordsActInFileOrder) {
    Reading r;
    EXPECT_TRUE(r.Read("tempfits\r\nFAX COVER\r\nAltQuist\r\nbbg\r\nTEMPFITS\r\n"));
    EXPECT_EQ(r.controls.calls, (std::vector<std::string>{"TEMPFITS", "ALTQUIST", "BBG", "TEMPFITS"}));
    EXPECT_EQ(r.state.extras.showFaxCover, -1);
}

TEST(ExtrasFile, SwitchesOnlyTurnOnAndAFileWithoutFooterKeepsIt) {
    Reading r;
    EXPECT_TRUE(r.Read("SKIP INTRO\r\nFOOTER first\r\n"));
    // This file names neither SKIP INTRO nor FOOTER, yet both earlier results stay, so reading
    // never clears what no line sets.
    EXPECT_TRUE(r.Read("DEFLECTION\r\n"));
    EXPECT_EQ(r.state.extras.isIntroSkipped, -1);
    EXPECT_EQ(r.state.extras.showDeflectionConstants, -1);
    EXPECT_EQ(r.state.extras.footerText, " first");
}

TEST(ExtrasFile, MissingOrUnreadableFileSetsNothingSilently) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    RecordingControls controls;
    EXPECT_FALSE(ReadExtrasSwitches(s, controls));
    EXPECT_EQ(s.extras.isIntroSkipped, 0);
    EXPECT_EQ(s.extras.footerText, "");
    // A failed read leaves no file open.
    EXPECT_EQ(s.files.OpenCount(), 0);

    // A folder under the file's name fails the same way as a missing file.
    std::filesystem::create_directory(dir.path() / "Extras.txt");
    EXPECT_FALSE(ReadExtrasSwitches(s, controls));
    EXPECT_EQ(s.files.OpenCount(), 0);
}

TEST(ExtrasFile, FileNameFoundWhateverItsCase) {
    ScratchFolder dir{"tmm-shell-"};
    dir.Write("EXTRAS.TXT", "FAX COVER\r\n");
    State s{rt::InstallFolder(dir.path())};
    RecordingControls controls;
    EXPECT_TRUE(ReadExtrasSwitches(s, controls));
    EXPECT_EQ(s.extras.showFaxCover, -1);
}

}  // namespace
}  // namespace tmm::testing
