#pragma once
// Drawing-command logs of whole data sheets (as the catalogue writes them for K08013TW4 and
// K10013CP0 in metric units), kept in sheet_logs/ beside the report tests as their own inputs.
// A log that is missing or empty stops the test that asked for it, instead of passing for a
// log with nothing in it.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/files.h"

namespace tmm::testing {

inline std::string SheetLog(const std::string& stem) {
    const std::filesystem::path p = std::filesystem::path(TMM_TEST_DATA_DIR) / "sheet_logs" / (stem + ".dat");
    std::error_code ec;
    const std::string bytes = std::filesystem::is_regular_file(p, ec) ? ReadBytes(p) : std::string();
    if (bytes.empty()) throw std::runtime_error("the test's input " + p.string() + " is missing or empty");
    return bytes;
}

}  // namespace tmm::testing
