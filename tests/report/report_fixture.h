#pragma once
// A fresh installation folder, a state with a fixed clock, and the document (file 1) and the
// drawing-command log (file 4) open for output, as a report writer has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/files.h"
#include "shared/state.h"
#include "support/files.h"
#include "support/output_file.h"

namespace tmm::testing {

namespace fs = std::filesystem;

// Lines joined with CR LF, each one ended.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Depth of the RTF groups after the text, and the lowest depth reached on the way (escaped
// braces and backslashes do not count).
struct GroupBalance {
    int end = 0;
    int lowest = 0;
};
inline GroupBalance Balance(const std::string& rtf) {
    GroupBalance g;
    for (size_t i = 0; i < rtf.size(); ++i) {
        char c = rtf[i];
        if (c == '\\') {
            ++i;  // the next character is escaped or starts a control word
        } else if (c == '{') {
            ++g.end;
        } else if (c == '}') {
            --g.end;
            if (g.end < g.lowest) g.lowest = g.end;
        }
    }
    return g;
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

class ReportTest : public ::testing::Test {
protected:
    ReportTest()
        : scratch_("tmm-report-"),
          root_(scratch_.path()),
          clock_(rt::DateTime{2026, 12, 12, 13, 5, 9, 0}),
          state(rt::InstallFolder(root_), &clock_) {}
    ~ReportTest() override { state.files.CloseAll(); }

    // Opens the log as file 4 and the document as file 1, in the data sheet's order.
    void OpenFiles() {
        OpenOutputFile(state.files, 4, root_ / "CONDENSED.DAT");
        OpenOutputFile(state.files, 1, root_ / "DATA.RTF");
        state.rtfShapeCount = 0;  // a new document, as its header would start it
    }
    std::string Rtf() {
        state.files.Close(1);
        return ReadBytes(root_ / "DATA.RTF");
    }
    std::string Log() {
        state.files.Close(4);
        return ReadBytes(root_ / "CONDENSED.DAT");
    }
    void WriteOverlay(const std::string& name, const std::string& bytes) {
        WriteBytes(root_ / "overlays" / name, bytes);
    }
    const fs::path& root() const { return root_; }

    tmm::testing::ScratchFolder scratch_;  // removed last, after the files are closed
    fs::path root_;
    rt::FixedClock clock_;

public:
    State state;
};

}  // namespace tmm::testing
