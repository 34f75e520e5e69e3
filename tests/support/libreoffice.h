#pragma once
// Running LibreOffice from a test: finding the tools on PATH and converting documents to PDF and
// text with a private profile, so that parallel tests do not share one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tmm::testing::office {

namespace fs = std::filesystem;

// The first of `names` found in a folder of PATH, or "" when none is installed.
inline std::string FindTool(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string p = path;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        for (const auto& n : names) {
            const fs::path candidate = fs::path(p.substr(start, end - start)) / n;
            std::error_code ec;
            if (!candidate.empty() && fs::is_regular_file(candidate, ec)) return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

inline std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Converts `documents` to PDF in `outDir` with one start of LibreOffice (it takes seconds to
// start); `scratch` holds its profile. Returns the command's exit status.
inline int ConvertToPdf(const std::string& office, const std::vector<fs::path>& documents,
                        const fs::path& outDir, const fs::path& scratch) {
    fs::create_directories(outDir);
    std::string cmd = "HOME=" + Quoted(scratch) + " timeout 300 " + Quoted(office) +
                      " -env:UserInstallation=file://" + (scratch / "lo-profile").string() +
                      " --headless --convert-to pdf --outdir " + Quoted(outDir);
    for (const auto& d : documents) cmd += " " + Quoted(d);
    cmd += " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

// The text of a PDF as pdftotext gives it, or "" when it fails.
inline std::string PdfText(const std::string& pdftotext, const fs::path& pdf) {
    const fs::path txt = fs::path(pdf).replace_extension(".txt");
    const std::string cmd = Quoted(pdftotext) + " " + Quoted(pdf) + " " + Quoted(txt) + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(txt, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace tmm::testing::office
