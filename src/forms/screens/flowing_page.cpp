#include "forms/screens/flowing_page.h"

#include <algorithm>

namespace tmm::forms {
namespace {

// The byte after the UTF-8 character that starts at `i`.
std::size_t NextCharacter(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Cuts one paragraph (no line breaks) into lines no wider than `room`, between words (at a blank
// or a tab, which a line neither ends nor starts with where it is cut), measured as printed: a tab
// reaches the printer's next tab stop from the line's start.
void WrapParagraph(const ui::Printer& p, std::string_view paragraph, double room, std::vector<std::string>& out) {
    std::string line;
    std::size_t start = 0;
    char separator = ' ';
    for (;;) {
        const std::size_t blank = paragraph.find_first_of(" \t", start);
        std::string word(paragraph.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        const std::string joined = start == 0 ? word : line + separator + word;
        if (p.TextWidth(joined) <= room) {
            line = joined;
        } else {
            if (start > 0) out.push_back(line);
            // A word wider than a whole line: as many characters as fit on each line.
            while (p.TextWidth(word) > room) {
                std::size_t cut = 0;
                for (std::size_t next = NextCharacter(word, 0);
                     next < word.size() && p.TextWidth(std::string_view(word).substr(0, next)) <= room;
                     next = NextCharacter(word, next))
                    cut = next;
                if (cut == 0) cut = NextCharacter(word, 0);
                out.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = word;
        }
        if (blank == std::string_view::npos) break;
        separator = paragraph[blank];
        start = blank + 1;
    }
    out.push_back(line);
}

}  // namespace

std::vector<std::string> WrapLines(const ui::Printer& printer, std::string_view text, double room) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineBreak = text.find_first_of("\r\n", start);
        WrapParagraph(printer, text.substr(start, lineBreak == std::string_view::npos ? std::string_view::npos
                                                                                      : lineBreak - start),
                      room, lines);
        if (lineBreak == std::string_view::npos) break;
        start = lineBreak + 1;
        if (text[lineBreak] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

void FlowingPage::EnsureRoom() {
    if (p_.CurrentY() + p_.TextHeight("X") <= footerTop_) return;
    const ui::FontSpec font = p_.Font();
    const ui::Color colour = p_.ForeColor();
    footer_();
    p_.NewPage();
    p_.SetFont(font);
    p_.SetForeColor(colour);
}

double FlowingPage::ColumnX(int column) {
    // The printer's own column rule, taken from the left edge.
    const double x = p_.CurrentX();
    p_.SetCurrentX(0);
    p_.Tab(column);
    const double columnX = p_.CurrentX();
    p_.SetCurrentX(x);
    return columnX;
}

void FlowingPage::At(int column, std::string text) {
    items_.push_back({column, std::move(text)});
}

void FlowingPage::NewLine() {
    p_.Print("");
}

void FlowingPage::End() {
    if (items_.empty()) {
        NewLine();
        return;
    }
    std::vector<double> left;
    for (const Item& item : items_) left.push_back(ColumnX(item.column));
    std::vector<std::vector<std::string>> lines;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A blank's width between a value and the next column, so neighbours never run together.
        const double right = i + 1 < items_.size() ? left[i + 1] - p_.TextWidth(" ") : p_.ScaleWidth();
        lines.push_back(WrapLines(p_, items_[i].text, std::max(right - left[i], 0.0)));
        rows = std::max(rows, lines.back().size());
    }
    // Whatever was printed on this line before (a heading) may reach the first column, or end too
    // close to it for a blank between: the items then start on the next line.
    if (p_.CurrentX() > 1e-9 && p_.CurrentX() + p_.TextWidth(" ") > left[0] + 1e-9) NewLine();
    for (std::size_t row = 0; row < rows; ++row) {
        if (row > 0) NewLine();
        EnsureRoom();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (row >= lines[i].size()) continue;
            p_.SetCurrentX(left[i]);
            p_.Print(lines[i][row], false);
        }
    }
    items_.clear();
    NewLine();
}

}  // namespace tmm::forms
