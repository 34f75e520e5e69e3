#pragma once
// Text printed in columns that never runs off the page: a value is broken into lines that fit
// between its column and the next item's column (or the page's right edge), each of its lines
// starts at that column, also after a line break typed inside the value, and a line that would
// reach the footer goes on to a new page, after the footer of the page it leaves.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/printer.h"

namespace tmm::forms {

// The lines of `text` no wider than `room` in the printer's current font: cut at each line break
// of the text (CR LF, CR or LF), then between words; a word wider than a whole line is cut
// between its characters. An empty text is one empty line.
std::vector<std::string> WrapLines(const ui::Printer& printer, std::string_view text, double room);

class FlowingPage {
public:
    // `footerTop`: no line of text may reach below this y; `footer` prints the page's footer.
    FlowingPage(ui::Printer& printer, double footerTop, std::function<void()> footer)
        : p_(printer), footerTop_(footerTop), footer_(std::move(footer)) {}

    // Before text is printed on the current line: a line that would reach the footer starts a new
    // page (footer first); the font and colour carry over.
    void EnsureRoom();
    // The x of print column `column` in the current font.
    double ColumnX(int column);

    // An item of the line being built: `text` from `column` on.
    void At(int column, std::string text);
    // Prints the items of the line, each wrapped within its own column, and ends the line (with
    // no items, an empty line).
    void End();

private:
    struct Item {
        int column;
        std::string text;
    };
    void NewLine();

    ui::Printer& p_;
    double footerTop_;
    std::function<void()> footer_;
    std::vector<Item> items_;
};

}  // namespace tmm::forms
