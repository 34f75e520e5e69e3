// The documents the program ships open in a desktop office suite too: LibreOffice converts each
// to PDF, and the PDF holds the same title and closing words the program's own reader finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/libreoffice.h"
#include "ui/rich_text.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

namespace fs = std::filesystem;
namespace office = tmm::testing::office;


// Blanks, tabs and line ends collapsed to one blank: layout differs, words do not.
std::string Words(const std::string& s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = !out.empty();
        } else {
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

TEST(ShippedDocumentsInOffice, EveryDocumentConvertsWithItsText) {
    const std::string soffice = office::FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = office::FindTool({"pdftotext"});
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    const fs::path scratch = fs::temp_directory_path() / ("tmm_ui_content_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "in");
    std::vector<fs::path> copies;
    for (const auto& e : fs::recursive_directory_iterator(TMM_CONTENT_DIR)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!e.is_regular_file() || ext != ".rtf") continue;
        // Flattened names: help pages of different folders may share a name.
        std::string flat = fs::relative(e.path(), TMM_CONTENT_DIR).string();
        std::replace(flat.begin(), flat.end(), '/', '_');
        copies.push_back(scratch / "in" / flat);
        fs::copy_file(e.path(), copies.back());
    }
    ASSERT_FALSE(copies.empty());
    ASSERT_EQ(office::ConvertToPdf(soffice, copies, scratch / "out", scratch), 0);

    for (const fs::path& doc : copies) {
        SCOPED_TRACE(doc.filename().string());
        const fs::path pdf = scratch / "out" / fs::path(doc.filename()).replace_extension(".pdf");
        ASSERT_TRUE(fs::exists(pdf));
        const std::string pdfWords = Words(office::PdfText(pdftotext, pdf));
        const RichTextDocument parsed = ParseRtf(ReadBytes(doc));
        std::vector<std::string> paragraphs;
        for (const auto& p : parsed.paragraphs) {
            std::string text;
            for (const auto& r : p.runs) text += r.text;
            if (!Words(text).empty()) paragraphs.push_back(Words(text));
        }
        ASSERT_FALSE(paragraphs.empty());
        EXPECT_NE(pdfWords.find(paragraphs.front()), std::string::npos)
            << paragraphs.front() << "\n--- PDF ---\n"
            << pdfWords;
        EXPECT_NE(pdfWords.find(paragraphs.back()), std::string::npos)
            << paragraphs.back() << "\n--- PDF ---\n"
            << pdfWords;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace tmm::testing
