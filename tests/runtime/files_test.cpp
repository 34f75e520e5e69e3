/*
 * Tests of the runtime's numbered files and of names inside the install folder. They cover output
 * in code page 1252 with CR LF line ends and print zones, appending, and reading by field, line
 * and character. They also cover error numbers, rename and kill, whole-file replacement, staged
 * pairs saved under one folder lock, scratch names, and names matched whatever their letter case.
 * Each test works in its own TempDir. A Files object holds numbered files that are opened, written
 * or read, then closed, and errors are compared as numbers through ErrorOf.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "runtime/paths.h"
#include "support/files.h"
#include "support/run_time_errors.h"
#include "support/output_file.h"

namespace fs = std::filesystem;

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

// A scratch folder whose name starts "tmm-rt-", so every test here gets a fresh one and leaves
// nothing behind.
class TempDir : public tmm::testing::ScratchFolder {
public:
    TempDir() : ScratchFolder("tmm-rt-") {}
};


TEST(RuntimeFiles, PrintWritesCodePage1252WithCrLfAndPrintZones) {
    TempDir dir;
    Files files;
    fs::path p = dir.path() / "out.txt";
    OpenOutputFile(files, 1, p);
    files.Print(1, "Tarnova-MM™");
    files.EndLine(1);
    files.PrintNumber(1, 0.25f);          // " .25 "
    files.PrintNumber(1, static_cast<std::int16_t>(-3));
    files.EndLine(1);
    files.Print(1, "A");
    files.NextZone(1);
    files.Print(1, "B");
    files.NextZone(1);
    files.PrintLine(1, "C");
    files.Write(1, {std::string("8-A"), 1.5, static_cast<std::int16_t>(3), std::string("")});
    files.Close(1);
    // Zones are 14 columns wide: "A" leaves the column at 1, so NextZone pads 13 blanks to column
    // 14. "B" takes it to 15, and the next zone at 28 is again 13 blanks away. Numbers print with
    // a blank or minus before them and a blank after. Write quotes strings, leaves numbers bare
    // and separates items with commas.
    std::string expected = "Tarnova-MM\x99\r\n .25 -3 \r\nA" + std::string(13, ' ') + "B" + std::string(13, ' ') +
                           "C\r\n\"8-A\",1.5,3,\"\"\r\n";
    EXPECT_EQ(ReadBytes(p), expected);
}

TEST(RuntimeFiles, AppendAddsToTheEnd) {
    TempDir dir;
    Files files;
    fs::path p = dir.path() / "log.dat";
    OpenOutputFile(files, 4, p);
    files.PrintLine(4, "ONE");
    files.Close(4);
    // Opened again with append set, the file keeps "ONE\r\n" and the second line goes after it.
    OpenOutputFile(files, 4, p, /*append=*/true);
    files.PrintLine(4, "TWO");
    files.Close(4);
    EXPECT_EQ(ReadBytes(p), "ONE\r\nTWO\r\n");
}

// Fields read one by one to the end of the file: across lines, quoted (commas and blanks kept),
// trimmed when not quoted, and empty ones before a line end or between commas counted.
TEST(RuntimeFiles, InputFieldsAcrossLinesQuotesBlanksAndEmptyFields) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> fields;
    };
    // In the second case, "a," before a line end gives an empty field, "b,,c" gives one between
    // its commas, the blank line gives none, and the quoted "" gives an empty field of its own.
    const Case cases[] = {
        {"quotes and blanks", "Bore, OD ,\"Width, in\"\r\n50,  66.0 ,\"R\"\n \"x\" ,7\r\n",
         {"Bore", "OD", "Width, in", "50", "66.0", "R", "x", "7"}},
        {"empty fields", "a,\r\nb,,c\r\n\r\n\"\",d\r\n", {"a", "", "b", "", "c", "", "d"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = dir.path() / "table.csv";
        WriteBytes(p, c.bytes);
        Files files;
        files.OpenInput(2, p);
        // Fields are read until Eof, so a field counted here is one read before the end was
        // reached.
        std::vector<std::string> got;
        while (!files.Eof(2)) got.push_back(files.InputField(2));
        files.Close(2);
        EXPECT_EQ(got, c.fields);
    }
}

TEST(RuntimeFiles, LineInputAndEndOfFile) {
    TempDir dir;
    fs::path p = dir.path() / "lines.txt";
    // The last line has no line end, and the inner and outer blanks of "  third  " must come back
    // untouched.
    WriteBytes(p, "first\r\n\r\n  third  \r\nlast without end");
    Files files;
    files.OpenInput(1, p);
    EXPECT_EQ(files.LineInput(1), "first");
    EXPECT_EQ(files.LineInput(1), "");
    EXPECT_EQ(files.LineInput(1), "  third  ");
    EXPECT_FALSE(files.Eof(1));
    EXPECT_EQ(files.LineInput(1), "last without end");
    // Eof turns true only once the unterminated last line has been taken, and a further LineInput
    // fails with 62.
    EXPECT_TRUE(files.Eof(1));
    EXPECT_EQ(ErrorOf([&] { files.LineInput(1); }), 62);
    files.Close(1);
}

TEST(RuntimeFiles, InputReadsCharactersOneByOne) {
    TempDir dir;
    Files files;
    fs::path p = dir.path() / "chars.txt";
    // The byte D8 is one character in code page 1252, so a count of 1 takes it whole even though
    // its UTF-8 text is two bytes.
    WriteBytes(p, "P\xd8\r\n;");
    files.OpenInput(3, p);
    EXPECT_EQ(files.Input(3, 1), "P");
    EXPECT_EQ(files.Input(3, 1), "\u00d8");  // one character, however many bytes it takes
    EXPECT_EQ(files.Input(3, 2), "\r\n");
    EXPECT_FALSE(files.Eof(3));
    EXPECT_EQ(files.Input(3, 1), ";");
    EXPECT_TRUE(files.Eof(3));
    EXPECT_EQ(ErrorOf([&] { files.Input(3, 1); }), err::InputPastEnd);
}

TEST(RuntimeFiles, ReadsCodePage1252AsUtf8) {
    TempDir dir;
    fs::path p = dir.path() / "cp.txt";
    WriteBytes(p, "\xb0 \x99\r\n");
    Files files;
    files.OpenInput(1, p);
    EXPECT_EQ(files.LineInput(1), "° ™");
}

// A leading UTF-8 byte-order mark marks the file as UTF-8: it is no text of the first line or
// field, and the characters after it are read as UTF-8, not as code page 1252.
TEST(RuntimeFiles, AByteOrderMarkIsSkippedAndTheFileReadAsUtf8) {
    TempDir dir;
    const fs::path p = dir.path() / "marked.csv";
    WriteBytes(p, "\xEF\xBB\xBFP,\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 \xE6\x9D\x8E\r\nnext\r\n");
    Files files;
    files.OpenInput(1, p);
    EXPECT_EQ(files.InputField(1), "P");
    EXPECT_EQ(files.InputField(1), "\u0141ukasz \u017B\u00F3\u0142\u0107 \u674E");
    EXPECT_EQ(files.LineInput(1), "next");
    // The same path opened again under number 2 starts at the beginning, and LineInput keeps the
    // comma, since it reads the whole line and not a field.
    files.OpenInput(2, p);
    EXPECT_EQ(files.LineInput(2), "P,\u0141ukasz \u017B\u00F3\u0142\u0107 \u674E");
}

TEST(RuntimeFiles, ErrorNumbers) {
    TempDir dir;
    Files files;
    // 53 is a missing file in a folder that exists, while 76 is a missing folder.
    EXPECT_EQ(ErrorOf([&] { files.OpenInput(1, dir.path() / "missing.txt"); }), 53);
    EXPECT_EQ(ErrorOf([&] { files.OpenInput(1, dir.path() / "no" / "such.txt"); }), 76);
    OpenOutputFile(files, 1, dir.path() / "a.txt");
    EXPECT_EQ(ErrorOf([&] { OpenOutputFile(files, 1, dir.path() / "b.txt"); }), 55);
    // 55 is a number already open, 54 is reading from a file opened for output, and 52 is a number
    // never opened.
    EXPECT_EQ(ErrorOf([&] { files.LineInput(1); }), 54);
    EXPECT_EQ(ErrorOf([&] { files.Print(7, "x"); }), 52);
    // The failed second open left only number 1 in use, so FreeFile gives 2, and opening number 3
    // brings the count to 2.
    EXPECT_EQ(files.FreeFile(), 2);
    OpenOutputFile(files, 3, dir.path() / "c.txt");
    EXPECT_EQ(files.OpenCount(), 2);
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0);
    files.Close(9);  // closing what is not open does nothing
}

TEST(RuntimeFiles, RenameAndKill) {
    TempDir dir;
    WriteBytes(dir.path() / "DATA.RTF", "{\\rtf1}");
    WriteBytes(dir.path() / "taken.rtf", "x");
    EXPECT_EQ(ErrorOf([&] { Files::Rename(dir.path() / "nothing.rtf", dir.path() / "b.rtf"); }), 53);
    // Renaming onto a name that already exists fails with 58 and leaves both files as they were,
    // which the rename after it relies on.
    EXPECT_EQ(ErrorOf([&] { Files::Rename(dir.path() / "DATA.RTF", dir.path() / "taken.rtf"); }), 58);
    Files::Rename(dir.path() / "DATA.RTF", dir.path() / "saved.rtf");
    EXPECT_FALSE(fs::exists(dir.path() / "DATA.RTF"));
    EXPECT_EQ(ReadBytes(dir.path() / "saved.rtf"), "{\\rtf1}");
    Files::Kill(dir.path() / "saved.rtf");
    EXPECT_FALSE(fs::exists(dir.path() / "saved.rtf"));
    EXPECT_EQ(ErrorOf([&] { Files::Kill(dir.path() / "saved.rtf"); }), 53);
}

TEST(RuntimeFiles, AtomicWriteReplacesWholeOrNothing) {
    TempDir dir;
    fs::path p = dir.path() / "SETTINGS.INI";
    WriteBytes(p, "old");
    WriteFileAtomically(p, "new\r\n");
    EXPECT_EQ(ReadBytes(p), "new\r\n");
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(dir.path() / "missing" / "x.ini", "y"); }), 76);
    // No temporary file is left behind.
    int count = 0;
    for (auto& e : fs::directory_iterator(dir.path())) (void)e, ++count;
    // Only SETTINGS.INI is left in the folder, so no scratch file remains from the replacement
    // that succeeded.
    EXPECT_EQ(count, 1);
}

// A pair whose two names reach one folder under two spellings is saved under that folder's lock,
// taken once: the save never waits for itself.
TEST(RuntimeFiles, APairInOneFolderSpeltTwoWaysTakesItsLockOnce) {
    TempDir dir;
    const fs::path d = dir.path() / "d";
    fs::create_directories(d);
    fs::create_directories(dir.path() / "e");
    ASSERT_EQ(::symlink("./real.VLM", (d / "T-1.VLM").c_str()), 0);
    struct Case {
        const char* name;
        fs::path first, second;
        fs::path written;  // where the second file is found
    };
    const std::vector<Case> cases = {
        {"a link of the user's to a name of the same folder", d / "T-1.rtf", d / "T-1.VLM", d / "real.VLM"},
        {"a way out of the folder and back", d / "T-1.rtf", dir.path() / "e" / ".." / "d" / "T-2.VLM",
         d / "T-2.VLM"},
        {"the folder's own name for itself", d / "T-1.rtf", d / "." / "T-3.VLM", d / "T-3.VLM"},
    };
    // The wait for a folder lock is set to 200 ms for these cases and set back to 0 after them.
    SetFolderLockWaitForTesting(std::chrono::milliseconds{200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        try {
            StagedFiles staged;
            Files files;
            // Each file is written at the path StageForWriting gives, and the reads below find
            // both under their final names after PutInPlace.
            files.OpenOutput(1, staged.StageForWriting(c.first), c.first);
            files.PutBytes(1, "the document");
            files.Close(1);
            files.OpenOutput(2, staged.StageForWriting(c.second), c.second);
            files.PutBytes(2, "its data");
            files.Close(2);
            staged.PutInPlace();
        } catch (const RuntimeError& e) {
            said = e.description();
        }
        EXPECT_EQ(said, "");
        EXPECT_EQ(ReadBytes(d / "T-1.rtf"), "the document");
        EXPECT_EQ(ReadBytes(c.written), "its data");
    }
    SetFolderLockWaitForTesting(std::chrono::milliseconds{0});
    EXPECT_TRUE(fs::is_symlink(d / "T-1.VLM"));
}

// Whether UTF-8 text ends with a whole character.
bool WholeCharacters(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The first byte gives the length: below 0x80 is one byte, 110xxxxx two, 1110xxxx three,
        // anything else four. For "\xC3" alone, i becomes 2, past the size of 1, so the text is
        // cut. Continuation bytes are not checked.
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (i > s.size()) return false;
    }
    return true;
}

// Scratch names of the longest names a folder takes: within its limit, cut between characters,
// different for every call.
TEST(RuntimeFiles, ScratchNamesOfTheLongestNamesFitTheNameLimit) {
    TempDir dir;
    // NameLimitOf gives the longest file name the scratch folder accepts, in bytes.
    const std::size_t limit = NameLimitOf(dir.path());
    std::string accented;  // two-byte characters, so a cut by bytes could split one
    while (accented.size() + 2 + 4 <= limit) accented += "\xC3\xA9";
    // Both parities of where a cut falls, whatever the length of the scratch name's ending.
    for (const std::string& name : {std::string(limit - 4, 'n') + ".rtf", accented + ".rtf", "x" + accented + ".rtf",
                                    std::string("a.rtf")}) {
        SCOPED_TRACE(name.size());
        const fs::path first = ScratchNameFor(dir.path() / name);
        const fs::path second = ScratchNameFor(dir.path() / name);
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), dir.path());
        const std::string scratch = first.filename().string();
        EXPECT_LE(scratch.size(), limit);
        EXPECT_TRUE(scratch.ends_with(".partial"));
        // The scratch name begins with a leading part of the original name, up to where ".~"
        // starts in it.
        EXPECT_EQ(name.compare(0, scratch.find(".~"), scratch, 0, scratch.find(".~")), 0);
        EXPECT_TRUE(WholeCharacters(scratch)) << scratch;
        // The name at full length can still be written whole, and it reads back.
        WriteFileAtomically(dir.path() / name, "x");
        EXPECT_EQ(ReadBytes(dir.path() / name), "x");
    }
}

TEST(RuntimePaths, NamesAreFoundWhateverTheirLetterCase) {
    TempDir dir;
    fs::create_directories(dir.path() / "Data Tables");
    WriteBytes(dir.path() / "Data Tables" / "SpeedX.csv", "x");
    InstallFolder folder(dir.path());
    fs::path want = dir.path() / "Data Tables" / "SpeedX.csv";
    // Backslashes or slashes, any letter case and doubled separators all lead to the entry as it
    // is spelt on disk.
    for (const char* name : {"\\DATA TABLES\\SPEEDX.CSV", "\\data tables\\SpeedX.csv", "\\Data Tables\\speedx.csv",
                             "Data Tables/speedx.csv", "\\\\data tables\\\\speedx.csv"})
        EXPECT_EQ(folder.Resolve(name), want) << name;
    // A name that does not exist keeps its case, inside the folder.
    EXPECT_EQ(folder.Resolve("\\save\\New.rtf"), dir.path() / "save" / "New.rtf");
    // ResolveFull takes the folder's own Path followed by a name inside it, and it matches case
    // the same way.
    EXPECT_EQ(folder.ResolveFull(folder.Path() + "\\DATA TABLES\\speedx.csv"), want);
}

TEST(RuntimePaths, NamesThatWouldLeaveTheFolderAreRefused) {
    InstallFolder folder("/tmp/tmm-install");
    // Steps above the folder, even after a folder name, and a drive letter are all refused with
    // error 52.
    for (const char* name : {"..\\secret.txt", "\\Data Tables\\..\\..\\etc\\passwd", "C:\\Windows\\win.ini", "../x"})
        EXPECT_EQ(ErrorOf([&] { folder.Resolve(name); }), 52) << name;
    // A leading separator stays inside the folder.
    EXPECT_EQ(folder.Resolve("/etc/passwd"), fs::path("/tmp/tmm-install/etc/passwd"));
}

}  // namespace
}  // namespace tmm::testing
