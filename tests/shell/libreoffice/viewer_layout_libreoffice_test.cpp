// The data-sheet viewer lays the sheet out as LibreOffice lays out the same "DATA.RTF": the
// first word of each anchor text stands at the same place of the page in both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "ui/program.h"
#include "shared/unit_settings.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "support/libreoffice.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
using namespace ::tmm::report;
namespace {

namespace fs = std::filesystem;
using tmm::testing::office::ConvertToPdf;
using tmm::testing::office::FindTool;
using tmm::testing::office::Quoted;

struct QuietUi : catalogue::ProcessorUi {
    std::vector<std::string> titles;
    int MsgBox(const std::string&, int, const std::string& title) override {
        titles.push_back(title);
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

struct PagePoint {
    double x = 0, y = 0;  // inches from the page's top-left corner
};

// The top-left corner of the first occurrence of each word in a PDF's first page, from
// pdftotext's bounding boxes (points).
std::map<std::string, PagePoint> WordsOfPdf(const std::string& pdftotext, const fs::path& pdf) {
    const fs::path html = fs::path(pdf).replace_extension(".html");
    const std::string cmd =
        Quoted(pdftotext) + " -bbox -f 1 -l 1 " + Quoted(pdf) + " " + Quoted(html) + " >/dev/null 2>&1";
    std::map<std::string, PagePoint> out;
    if (std::system(cmd.c_str()) != 0) return out;
    std::ifstream in(html);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        out.emplace((*it)[3].str(),
                    PagePoint{std::stod((*it)[1].str()) / 72, std::stod((*it)[2].str()) / 72});
    return out;
}

TEST(ViewerLayoutAgainstLibreOffice, AnchorTextsStandWhereTheDocumentPutsThem) {
    const std::string office = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    if (office.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const fs::path dir = fs::temp_directory_path() / ("tmm-viewer-lo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(TMM_CONTENT_DIR, dir / "install", fs::copy_options::recursive);

    ui::HeadlessBackend backend;
    Program program(backend, rt::InstallFolder(dir / "install"));
    State& s = program.state();
    ApplyUnitSystem(s.units, "METRIC");
    s.units.unitSystem = "METRIC";
    s.bearing.partNumber = "K08013TW4";
    QuietUi ui;
    catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    ASSERT_TRUE(ui.titles.empty()) << ui.titles.front();
    fs::copy_file(dir / "install" / "DATA.RTF", dir / "sheet.rtf");
    ASSERT_EQ(ConvertToPdf(office, {dir / "sheet.rtf"}, dir / "pdf", dir), 0);
    const auto office_words = WordsOfPdf(pdftotext, dir / "pdf" / "sheet.pdf");
    ASSERT_FALSE(office_words.empty());

    ShowDataSheetViewer(program);
    const ui::Canvas& page = program.form<Form17>().Picture2.canvas();
    auto viewerPoint = [&](const std::string& word) -> std::optional<PagePoint> {
        for (const auto& item : page.Items())
            if (auto* t = std::get_if<ui::TextItem>(&item))
                if (t->text.rfind(word, 0) == 0)
                    return PagePoint{t->at.x / page.DeviceWidth() * 8.5, t->at.y / page.DeviceHeight() * 11};
        return std::nullopt;
    };
    // Texts written at their own place (not centred in a box, whose centring depends on the font;
    // not "(METRIC)", whose box runs past the page's edge and which LibreOffice pulls back in).
    for (const std::string word : {"TECHNICAL", "K08013TW4", "Will", "Max.", "Drawing", "Approximate"}) {
        SCOPED_TRACE(word);
        const auto v = viewerPoint(word);
        auto o = office_words.find(word);
        ASSERT_TRUE(v.has_value());
        ASSERT_NE(o, office_words.end());
        EXPECT_NEAR(v->x, o->second.x, 0.2);
        EXPECT_NEAR(v->y, o->second.y, 0.2);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tmm::testing
