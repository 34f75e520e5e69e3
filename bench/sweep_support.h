#pragma once
// What the catalogue sweeps share: user interfaces that show nothing, and the bores of a
// dimension table.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "solver/solver_ui.h"

namespace tmm::bench {

// Counts the processor's message boxes and shows nothing.
struct SilentProcessorUi : catalogue::ProcessorUi {
    int boxes = 0;
    int MsgBox(const std::string&, int, const std::string&) override {
        ++boxes;
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// Shows nothing and answers every question No, as the catalogue search does.
struct SilentSolverUi final : SolverUi {
    int MsgBox(const std::string&, int, const std::string&) override { return msgbox::No; }
    void SetDataFormText(DataFormBox, const std::string&) override {}
    void SetDataFormVisible(DataFormControl, bool) override {}
    void FillSolverResultBoxes() override {}
    void SetLoadInputText(LoadInputBox, const std::string&) override {}
};

// The bores of a dimension table: characters 2 to 4 of each record's part number.
inline std::vector<std::string> Bores(const std::filesystem::path& table) {
    std::vector<std::string> bores;
    std::ifstream in(table);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (++n <= 2 || line.size() < 4) continue;
        bores.push_back(line.substr(1, 3));
    }
    return bores;
}

}  // namespace tmm::bench
