#include "shell/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "runtime/files.h"
#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {


std::string NineLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// The prompts and titles of the messages shown.
struct Recorded : MessagePort {
    std::vector<std::pair<std::string, std::string>> messages;
    int MsgBox(const std::string& p, int, const std::string& t) override {
        messages.emplace_back(p, t);
        return msgbox::Ok;
    }
};

TEST(SettingsFileRead, FirstRunWithoutFileIsMetricAndWritesNothing) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    EXPECT_EQ(ReadSettingsFile(s), SettingsRead::Missing);
    EXPECT_EQ(s.units.unitSystem, "METRIC");
    EXPECT_EQ(s.units.unitLabelLength, "mm");
    EXPECT_EQ(s.units.unitLabelForce, "N");
    EXPECT_FLOAT_EQ(s.units.factorLength, 25.4f);
    EXPECT_EQ(s.user.userName, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SettingsFileRead, MissingFileLaterKeepsTheUnitsInForce) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    s.user.userName = "Ann";
    EXPECT_EQ(ReadSettingsFile(s), SettingsRead::Missing);
    EXPECT_EQ(s.units.unitSystem, "US");
    EXPECT_EQ(s.units.unitLabelLength, "inches");
    EXPECT_EQ(s.user.userName, "Ann");
}

// Every file, whole or not, leaves a known unit system applied: no factor is ever zero.
TEST(SettingsFileRead, LineNineAndShortFiles) {
    struct Case {
        const char* name;
        std::string content;
        std::string before;  // unit system in force before the reading ("" = first run)
        SettingsRead result;
        std::string units;
        std::string userName;
        std::string userFax;  // line 7
    };
    const std::vector<std::string> eight = {"Ann", "Eng", "Co", "A1", "A2", "P", "F", "Sfx"};
    auto with9 = [&](const std::string& nine) {
        auto l = eight;
        l.push_back(nine);
        return NineLines(l);
    };
    const std::vector<Case> cases = {
        {"US", with9("US"), "", SettingsRead::Complete, "US", "Ann", "F"},
        {"METRIC", with9("METRIC"), "US", SettingsRead::Complete, "METRIC", "Ann", "F"},
        {"lower case", with9("us"), "", SettingsRead::BadUnits, "METRIC", "Ann", "F"},
        {"lower case later", with9("metric"), "US", SettingsRead::BadUnits, "METRIC", "Ann", "F"},
        {"trailing blank", with9("US "), "", SettingsRead::BadUnits, "METRIC", "Ann", "F"},
        {"last line without end", NineLines(eight) + "US", "", SettingsRead::Complete, "US", "Ann", "F"},
        {"three lines first run", "Bob\r\nX\r\nY\r\n", "", SettingsRead::Incomplete, "METRIC", "Bob", ""},
        {"three lines later", "Bob\r\nX\r\nY\r\n", "US", SettingsRead::Incomplete, "US", "Bob", "old fax"},
        {"empty file", "", "", SettingsRead::Incomplete, "METRIC", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir{"tmm-shell-"};
        dir.Write("SETTINGS.INI", c.content);
        State s{rt::InstallFolder(dir.path())};
        if (!c.before.empty()) {
            s.units.unitSystem = c.before;
            ApplyUnitSystem(s.units, c.before);
            s.user.userFax = "old fax";
        }
        EXPECT_EQ(ReadSettingsFile(s), c.result);
        EXPECT_EQ(s.units.unitSystem, c.units);
        EXPECT_EQ(s.units.unitLabelLength, c.units == "US" ? "inches" : "mm");
        EXPECT_TRUE(s.units.IsApplied());
        EXPECT_NE(s.units.factorMass, 0.0f);
        EXPECT_EQ(s.user.userName, c.userName);
        EXPECT_EQ(s.user.userFax, c.userFax);
        EXPECT_EQ(s.files.OpenCount(), 0);
    }
}

TEST(SettingsFileRead, FileNameFoundWhateverItsCaseAndUnreadableFileFallsBack) {
    ScratchFolder dir{"tmm-shell-"};
    dir.Write("settings.ini", NineLines({"a", "b", "c", "d", "e", "f", "g", "h", "US"}));
    State s{rt::InstallFolder(dir.path())};
    EXPECT_EQ(ReadSettingsFile(s), SettingsRead::Complete);
    EXPECT_EQ(s.units.unitSystem, "US");

    ScratchFolder other{"tmm-shell-"};
    std::filesystem::create_directory(other.path() / "SETTINGS.INI");
    State t{rt::InstallFolder(other.path())};
    ReadSettingsFile(t);
    EXPECT_TRUE(t.units.IsApplied());
}

TEST(SettingsFileSave, WritesNineLinesAndReadsBackTheSameValues) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    s.user = {"  Ann Smith ", "Engineer", "", "1 Main St.", "Zürich", "+41 1", "", "[x]"};
    s.units.unitSystem = "METRIC";
    Recorded rec;
    ASSERT_TRUE(SaveSettingsFile(s, rec));
    EXPECT_TRUE(rec.messages.empty());
    // Empty fields are written as one blank and stay empty in memory; nothing is trimmed.
    EXPECT_EQ(s.user.userCompanyName, "");
    EXPECT_EQ(s.user.userFax, "");
    EXPECT_EQ(dir.Read("SETTINGS.INI"),
              "  Ann Smith \r\nEngineer\r\n \r\n1 Main St.\r\nZ\xFCrich\r\n+41 1\r\n \r\n[x]\r\nMETRIC\r\n");

    State back{rt::InstallFolder(dir.path())};
    EXPECT_EQ(ReadSettingsFile(back), SettingsRead::Complete);
    EXPECT_EQ(back.user.userName, s.user.userName);
    EXPECT_EQ(back.user.userJobTitle, s.user.userJobTitle);
    EXPECT_EQ(back.user.userCompanyName, "");  // a line of one blank reads as an empty field
    EXPECT_EQ(back.user.userAddressLine1, s.user.userAddressLine1);
    EXPECT_EQ(back.user.userAddressLine2, "Zürich");
    EXPECT_EQ(back.user.userPhone, s.user.userPhone);
    EXPECT_EQ(back.user.userFax, "");
    EXPECT_EQ(back.user.userEmailSubjectSuffix, s.user.userEmailSubjectSuffix);
    EXPECT_EQ(back.units.unitSystem, "METRIC");
}

TEST(SettingsFileSave, EmptyUnitSystemIsStoredAsUs) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    Recorded ignored;
    ASSERT_TRUE(SaveSettingsFile(s, ignored));
    EXPECT_EQ(s.units.unitSystem, "US");
    EXPECT_EQ(dir.Read("SETTINGS.INI"), " \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\nUS\r\n");
}

TEST(SettingsFileSave, LineBreaksInsideAFieldKeepTheFileAtNineLines) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    s.user.userName = "Ann\r\nSmith";
    s.user.userAddressLine1 = "\n";
    s.user.userPhone = "1\r2";
    s.units.unitSystem = "US";
    Recorded ignored;
    ASSERT_TRUE(SaveSettingsFile(s, ignored));
    EXPECT_EQ(s.user.userName, "AnnSmith");
    EXPECT_EQ(s.user.userAddressLine1, "");
    State back{rt::InstallFolder(dir.path())};
    EXPECT_EQ(ReadSettingsFile(back), SettingsRead::Complete);
    EXPECT_EQ(back.user.userName, "AnnSmith");
    EXPECT_EQ(back.user.userPhone, "12");
    EXPECT_EQ(back.units.unitSystem, "US");
}

TEST(SettingsFileSave, FailureSaysSoKeepsValuesAndLeavesNoHalfFile) {
    ScratchFolder dir{"tmm-shell-"};
    // A folder where the file should be: the rename into place fails.
    std::filesystem::create_directory(dir.path() / "SETTINGS.INI");
    dir.Write("SETTINGS.INI/keep", "x");
    State s{rt::InstallFolder(dir.path())};
    s.user.userName = "Ann";
    s.units.unitSystem = "METRIC";
    Recorded rec;
    EXPECT_FALSE(SaveSettingsFile(s, rec));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_NE(rec.messages[0].first.find("SETTINGS.INI"), std::string::npos);
    EXPECT_EQ(rec.messages[0].second, "Settings not saved");
    EXPECT_EQ(s.user.userName, "Ann");
    EXPECT_EQ(s.units.unitSystem, "METRIC");
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);

    // An installation folder that is gone.
    State gone{rt::InstallFolder(dir.path() / "nowhere")};
    Recorded rec2;
    EXPECT_FALSE(SaveSettingsFile(gone, rec2));
    EXPECT_EQ(rec2.messages.size(), 1u);
}

// Names that code page 1252 cannot hold are kept: the file is then UTF-8 after a byte-order mark
// and reads back the same. A name that code page holds is written as before, byte for byte, and a
// file written before reads the same as ever.
TEST(SettingsFileSave, NamesOutsideCodePage1252AreKeptAndOlderFilesReadTheSame) {
    ScratchFolder dir{"tmm-shell-"};
    State s{rt::InstallFolder(dir.path())};
    s.user = {"\u0141ukasz \u017B\u00F3\u0142\u0107 \u674E", "In\u017Cynier", "", "", "", "", "", ""};
    s.units.unitSystem = "METRIC";
    Recorded rec;
    ASSERT_TRUE(SaveSettingsFile(s, rec));
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(dir.Read("SETTINGS.INI"),
              "\xEF\xBB\xBF\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 \xE6\x9D\x8E\r\nIn\xC5\xBCynier\r\n"
              " \r\n \r\n \r\n \r\n \r\n \r\nMETRIC\r\n");
    State back{rt::InstallFolder(dir.path())};
    EXPECT_EQ(ReadSettingsFile(back), SettingsRead::Complete);
    EXPECT_EQ(back.user.userName, "\u0141ukasz \u017B\u00F3\u0142\u0107 \u674E");
    EXPECT_EQ(back.user.userJobTitle, "In\u017Cynier");
    EXPECT_EQ(back.units.unitSystem, "METRIC");

    // A file as earlier versions wrote it, in code page 1252: read as it always was.
    const std::string older = "M\xFCller\r\n\x80 Dept.\r\n \r\n \r\n \r\n \r\n \r\n \r\nUS\r\n";
    dir.Write("SETTINGS.INI", older);
    State old{rt::InstallFolder(dir.path())};
    EXPECT_EQ(ReadSettingsFile(old), SettingsRead::Complete);
    EXPECT_EQ(old.user.userName, "M\u00FCller");
    EXPECT_EQ(old.user.userJobTitle, "\u20AC Dept.");
    EXPECT_EQ(old.units.unitSystem, "US");
    // Saved again unchanged, it is the same file.
    ASSERT_TRUE(SaveSettingsFile(old, rec));
    EXPECT_EQ(dir.Read("SETTINGS.INI"), older);
}

// A settings file saved by an editor: in UTF-16 after its byte-order mark (either byte order), or
// with the UTF-8 mark put in front twice. Each reads whole, the marks no part of the name.
TEST(SettingsFileRead, UnicodeFilesOfAnEditorReadWhole) {
    const std::string text = "\u0141ukasz \U0001D49C\r\nEng\r\n \r\n \r\n \r\n \r\n \r\n \r\nUS\r\n";
    auto utf16 = [&](bool little, const std::string& mark) {
        std::u16string units = u"\uFEFF";
        // The text's code points as UTF-16 units.
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
            for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += n;
            if (cp >= 0x10000) {
                units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                units += static_cast<char16_t>(cp);
            }
        }
        std::string bytes;
        for (const char16_t u : units) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return mark + bytes.substr(2);
    };
    const std::vector<std::pair<const char*, std::string>> files = {
        {"UTF-16, little-endian", utf16(true, "\xFF\xFE")},
        {"UTF-16, big-endian", utf16(false, "\xFE\xFF")},
        {"UTF-16 with its mark twice", utf16(true, "\xFF\xFE\xFF\xFE")},
        {"UTF-8 with its mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + text},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        ScratchFolder dir{"tmm-shell-"};
        dir.Write("SETTINGS.INI", bytes);
        State s{rt::InstallFolder(dir.path())};
        EXPECT_EQ(ReadSettingsFile(s), SettingsRead::Complete);
        EXPECT_EQ(s.user.userName, "\u0141ukasz \U0001D49C");
        EXPECT_EQ(s.user.userJobTitle, "Eng");
        EXPECT_EQ(s.units.unitSystem, "US");
        EXPECT_EQ(s.units.unitLabelLength, "inches");
    }
}

// Where the program has a settings folder of its own (its installation folder cannot be written),
// the installation's file is read until the program has written its own there, and then its own.
TEST(SettingsFileSave, AProgramWithASettingsFolderOfItsOwnWritesThereAndReadsItsOwnFirst) {
    ScratchFolder install{"tmm-shell-"};
    ScratchFolder config{"tmm-shell-"};
    install.Write("SETTINGS.INI", NineLines({"Shipped", " ", " ", " ", " ", " ", " ", " ", "US"}));
    State s{rt::InstallFolder(install.path())};
    s.folders.settings = config.path();
    EXPECT_EQ(ReadSettingsFile(s), SettingsRead::Complete);
    EXPECT_EQ(s.user.userName, "Shipped");
    s.user.userName = "Ann";
    Recorded rec;
    ASSERT_TRUE(SaveSettingsFile(s, rec));
    EXPECT_EQ(config.Read("SETTINGS.INI"), NineLines({"Ann", " ", " ", " ", " ", " ", " ", " ", "US"}));
    EXPECT_EQ(install.Read("SETTINGS.INI"), NineLines({"Shipped", " ", " ", " ", " ", " ", " ", " ", "US"}));
    State back{rt::InstallFolder(install.path())};
    back.folders.settings = config.path();
    ReadSettingsFile(back);
    EXPECT_EQ(back.user.userName, "Ann");
}

// A write the system reports done but that did not put every byte in the file is no save: the
// user is told, and the file saved before stays whole.
TEST(SettingsFileSave, AShortWriteTheSystemReportsDoneIsReportedAsNotSaved) {
    struct HalfWriter {
        static std::size_t Write(std::FILE* file, const char* bytes, std::size_t count) {
            const std::size_t half = count / 2;
            return std::fwrite(bytes, 1, half, file) == half ? count : 0;
        }
    };
    ScratchFolder dir{"tmm-shell-"};
    const std::string before = NineLines({"Ann", " ", " ", " ", " ", " ", " ", " ", "US"});
    dir.Write("SETTINGS.INI", before);
    State s{rt::InstallFolder(dir.path())};
    ReadSettingsFile(s);
    s.user.userName = "Bea";
    Recorded rec;
    const rt::OutputWriter previous = rt::SetOutputWriter(&HalfWriter::Write);
    const bool saved = SaveSettingsFile(s, rec);
    rt::SetOutputWriter(previous);
    EXPECT_FALSE(saved);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].second, "Settings not saved");
    EXPECT_NE(rec.messages[0].first.find((dir.path() / "SETTINGS.INI").string()), std::string::npos)
        << rec.messages[0].first;
    EXPECT_EQ(dir.Read("SETTINGS.INI"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// What is no regular file in place of SETTINGS.INI is refused, never waited on: the program goes
// on with metric units as with a file it cannot read.
TEST(SettingsFileRead, AFifoInPlaceOfTheFileIsRefusedAndTheRunGoesOn) {
    ScratchFolder dir{"tmm-shell-"};
    ASSERT_EQ(::mkfifo((dir.path() / "SETTINGS.INI").c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(120);  // a read that waits ends here and fails the test
        State s{rt::InstallFolder(dir.path())};
        const bool refused = ReadSettingsFile(s) == SettingsRead::Incomplete && s.units.unitSystem == "METRIC" &&
                             s.files.OpenCount() == 0;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the read waited";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tmm::testing
