// The layers of the source tree and the one direction their includes may point: an engine never
// reaches the UI layer, Qt or a screen, and a lower layer never includes a higher one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/files.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Engine folders by level: a folder may include folders of a lower level, and at the top level
// (the subsystems that stand on the catalogue) also each other.
const std::map<std::string, int> kEngineLevel = {
    {"runtime", 0},   {"shared", 1},   {"report", 2},  {"solver", 2},    {"catalogue", 3}, {"shell", 4},
    {"selection", 4}, {"loadlife", 4}, {"preload", 4}, {"clearance", 4}, {"forms", 4},
};
constexpr int kTopLevel = 4;

// The layer a file belongs to: "<engine>", "<engine>/screens", "ui", "qt" or "app".
std::string LayerOf(const fs::path& relative) {
    auto it = relative.begin();
    const std::string top = it->string();
    if (++it != relative.end() && it->string() == "screens") return top + "/screens";
    return top;
}

// Why `layer` may not include `target` (a quoted include's path), or "" when it may.
std::string Refusal(const std::string& layer, const std::string& target) {
    const auto slash = target.find('/');
    if (slash == std::string::npos) return {};  // a file beside this one
    const std::string folder = target.substr(0, slash);
    const bool screen = target.find("/screens/") != std::string::npos;
    if (layer == "app") return {};
    if (layer == "qt") {
        if (folder == "qt" || folder == "ui" || folder == "shared" || folder == "runtime") return {};
        return "the Qt backend stands on the UI layer only";
    }
    if (layer.ends_with("/screens")) {
        if (folder == "qt" || folder == "app") return "screens never include the Qt backend or main()";
        return {};
    }
    if (layer == "ui") {
        if (folder == "ui" || folder == "shared" || folder == "runtime") return {};
        return "the UI layer stands on the shared records and the runtime only";
    }
    // An engine.
    if (folder == "ui" || folder == "qt" || folder == "app")
        return "an engine never includes the UI layer or Qt";
    if (screen) return "an engine never includes a screen";
    const auto own = kEngineLevel.find(layer);
    const auto other = kEngineLevel.find(folder);
    if (own == kEngineLevel.end() || other == kEngineLevel.end()) return "unknown folder " + folder;
    if (folder == layer || other->second < own->second) return {};
    if (other->second == own->second && own->second == kTopLevel) return {};
    return "a lower layer never includes a higher one";
}

// Every include below `src` that breaks the directions, as "<file>: <include> (<why>)".
std::vector<std::string> IncludeViolations(const fs::path& src) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    static const std::regex angled(R"(^\s*#\s*include\s+<(Q[A-Za-z]*|qt[^>]*)>)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string layer = LayerOf(relative);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            std::string why;
            std::string target;
            if (std::regex_search(line, m, quoted)) {
                target = m[1];
                why = Refusal(layer, target);
            } else if (std::regex_search(line, m, angled) && layer != "qt" && layer != "app") {
                target = "<" + m[1].str() + ">";
                why = "only the Qt backend and main() include Qt";
            }
            if (!why.empty()) found.push_back(relative.generic_string() + ": " + target + " (" + why + ")");
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IncludeDirections, TheSourceTreeKeepsThem) {
    const auto violations = IncludeViolations(fs::path(TMM_SOURCE_DIR) / "src");
    std::string listed;
    for (const auto& v : violations) listed += "  " + v + "\n";
    EXPECT_TRUE(violations.empty()) << listed;
}

TEST(IncludeDirections, PlantedWrongIncludesAreFound) {
    ScratchFolder tree("tmm-layout-");
    const fs::path src = tree.path() / "src";
    WriteBytes(src / "solver" / "kernel.cpp", "#include \"solver/solver.h\"\n#include \"ui/app.h\"\n");
    WriteBytes(src / "runtime" / "files.h", "#include \"shared/state.h\"\n");
    WriteBytes(src / "report" / "writer.cpp", "#include \"solver/solver.h\"\n");
    WriteBytes(src / "catalogue" / "tables.cpp", "#include <QString>\n#include \"report/rtf_writer.h\"\n");
    WriteBytes(src / "shell" / "units.cpp", "#include \"catalogue/screens/form9_part_number_entry.h\"\n");
    WriteBytes(src / "ui" / "app.cpp", "#include \"catalogue/part_number_processor.h\"\n");
    WriteBytes(src / "qt" / "views.cpp",
               "#include <QWidget>\n#include \"shell/screens/form3_main_menu.h\"\n");
    // Allowed: screens on everything below Qt, subsystems on each other, a file beside itself.
    WriteBytes(src / "catalogue" / "screens" / "form9.cpp",
               "#include \"ui/app.h\"\n#include \"shell/screens/form3_main_menu.h\"\n");
    WriteBytes(src / "selection" / "search.cpp",
               "#include \"shell/settings_file.h\"\n#include \"search.h\"\n");
    WriteBytes(src / "app" / "main.cpp", "#include <QApplication>\n#include \"qt/qt_backend.h\"\n");

    const std::vector<std::string> expected = {
        "catalogue/tables.cpp: <QString> (only the Qt backend and main() include Qt)",
        "qt/views.cpp: shell/screens/form3_main_menu.h (the Qt backend stands on the UI layer only)",
        "report/writer.cpp: solver/solver.h (a lower layer never includes a higher one)",
        "runtime/files.h: shared/state.h (a lower layer never includes a higher one)",
        "shell/units.cpp: catalogue/screens/form9_part_number_entry.h (an engine never includes a screen)",
        "solver/kernel.cpp: ui/app.h (an engine never includes the UI layer or Qt)",
        "ui/app.cpp: catalogue/part_number_processor.h (the UI layer stands on the shared records and the "
        "runtime only)",
    };
    EXPECT_EQ(IncludeViolations(src), expected);
}

}  // namespace
}  // namespace tmm::testing
