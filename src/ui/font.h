#pragma once
// A font as controls, forms and canvases carry it.
#include <string>

namespace tmm::ui {

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tmm::ui
