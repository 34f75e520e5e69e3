// The training folder's files are what their names say: an Excel 97 workbook and a PowerPoint 97
// show that an office suite opens. Checked by converting them with LibreOffice (skipped when it is
// not installed) and by reading the compound file's stream names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/libreoffice.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Both tests read the two training files from this folder, joined onto the TMM_CONTENT_DIR macro.
fs::path Training() {
    return fs::path(TMM_CONTENT_DIR) / "training";
}


// Reads four bytes at at as a little-endian unsigned value, so bytes 01 02 00 00 give 513. The top
// byte is widened to 32 bits before its shift of 24. The caller must keep at + 3 inside b.
std::uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8) |
           (static_cast<std::uint8_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}

// The names of the streams in a compound file's first directory sector (ASCII names only).
std::vector<std::string> StreamNames(const std::string& file) {
    std::vector<std::string> names;
    // Anything shorter than the 512-byte header, or lacking the compound file signature, yields an
    // empty list, so the test fails with an empty vector.
    if (file.size() < 512 || file.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) return names;
    // The header's field at 48 is the first directory sector; sector n begins after the header at
    // 512 + 512 * n, so sector 1 starts at 1024.
    size_t dir = 512 + 512 * static_cast<size_t>(Le32(file, 48));
    // Directory entries are 128 bytes, four to a 512-byte sector; the loop also stops at the end
    // of the file.
    for (size_t e = dir; e + 128 <= file.size() && e < dir + 512; e += 128) {
        if (file[e + 66] != 2) continue;  // streams only
        std::string name;
        // Names are UTF-16LE: taking every second byte keeps each character's low byte, up to 32
        // characters or the first zero.
        for (size_t i = 0; i < 64 && file[e + i] != 0; i += 2) name += file[e + i];
        names.push_back(name);
    }
    return names;
}

TEST(TrainingFiles, AreCompoundFilesWithTheFormatsStreams) {
    // The vectors compare in order, so the expected names must follow the entries' order within
    // the first directory sector.
    EXPECT_EQ(StreamNames(ReadBytes(Training() / "Wispal Bearings.xls")),
              std::vector<std::string>{"Workbook"});
    EXPECT_EQ(StreamNames(ReadBytes(Training() / "velmar.pps")),
              (std::vector<std::string>{"Current User", "PowerPoint Document"}));
}

TEST(TrainingFiles, LibreOfficeOpensTheSheetAndTheShow) {
    std::string office = tmm::testing::office::FindTool({"soffice"});
    std::string pdftotext = tmm::testing::office::FindTool({"pdftotext"});
    if (office.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    tmm::testing::ScratchFolder scratch("tmm_training_");
    const fs::path root = scratch.path();
    // Plain copy names keep the space out of the shell command and give predictable outputs,
    // sheet.csv and show.pdf.
    fs::copy_file(Training() / "Wispal Bearings.xls", root / "sheet.xls");
    fs::copy_file(Training() / "velmar.pps", root / "show.pps");
    auto convert = [&](const std::string& to, const std::string& file) {
        // HOME and UserInstallation point LibreOffice at a fresh profile inside the scratch
        // folder. timeout ends a hang after 300 seconds, so std::system returns nonzero.
        std::string cmd = "HOME='" + root.string() + "' timeout 300 '" + office +
                          "' -env:UserInstallation=file://" + (root / "profile").string() +
                          " --headless --convert-to " + to + " --outdir '" + root.string() + "' '" +
                          (root / file).string() + "' >/dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(convert("csv", "sheet.xls"), 0);
    ASSERT_EQ(convert("pdf", "show.pps"), 0);
    std::string csv = ReadBytes(root / "sheet.csv");
    EXPECT_NE(csv.find("Velmar Wispal Series"), std::string::npos) << csv;
    EXPECT_NE(csv.find("W05040C,50,58,4,1.5875,"), std::string::npos) << csv;
    std::string cmd =
        "'" + pdftotext + "' '" + (root / "show.pdf").string() + "' '" + (root / "show.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text = ReadBytes(root / "show.txt");
    // Each title is checked separately, and a failure names the one that is missing.
    for (const char* want : {"Velmar Bearing Training", "Reading a part number", "Mounting and care"})
        EXPECT_NE(text.find(want), std::string::npos) << want;
}

}  // namespace
}  // namespace tmm::testing
