#include "forms/fax_cover.h"

#include <exception>

#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::forms {

std::string FaxPageSentence(std::string_view pagesText) {
    const std::string plural = ") pages including this one.  If transmission is not complete,";
    const std::string singular = ") page including this one.  If transmission is not complete,";
    if (rt::Trim(pagesText).empty()) return "We are transmitting ( 1 " + singular;  // the cover itself
    // Any text that is not a plain number ("three pages", "1,000 pages", "&H10") is printed as it
    // was typed, never read as some number it only starts with.
    // A text that names its own unit ("3 pages", "one page") is not followed by a second one.
    if (!rt::IsNumeric(pagesText)) {
        const std::string words = rt::UCase(rt::Trim(pagesText));
        const std::size_t lastWord = words.find_last_of(" \t");
        const std::string last = lastWord == std::string::npos ? words : words.substr(lastWord + 1);
        if (last == "PAGE" || last == "PAGES")
            return "We are transmitting (" + std::string(pagesText) + ") including this one.  If transmission is not complete,";
        return "We are transmitting (" + std::string(pagesText) + plural;
    }
    double n = 0;
    try {
        n = rt::CDbl(pagesText);
    } catch (const std::exception&) {
        n = 2;  // beyond range: a count far above one, printed as typed
    }
    if (n < 1) return "We are transmitting ( 1 " + singular;
    return "We are transmitting (" + std::string(pagesText) + (n <= 1 ? singular : plural);
}

std::string FaxCallBackLine(std::string_view userName, std::string_view userPhone) {
    const bool name = !rt::Trim(userName).empty(), phone = !rt::Trim(userPhone).empty();
    if (name && phone) return "call " + std::string(userName) + " at " + std::string(userPhone) + ".";
    if (name) return "call " + std::string(userName) + ".";
    if (phone) return "call " + std::string(userPhone) + ".";
    return "call the sender.";
}

namespace {

// One character of UTF-8 text starting at byte `i`.
std::size_t CharLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

void PrintCharacter(std::string_view c, MessageSurface& surface) {
    if (c == "\r") {
        surface.EndLine();
        return;
    }
    // A word that would run off the page goes on at the body's column of the next line.
    if (surface.X() >= kFaxIndentX && surface.X() + surface.Width(c) > surface.RightEdge()) surface.EndLine();
    if (surface.X() < kFaxIndentX) surface.Tab(kFaxBodyColumn);
    surface.Print(c);
}

}  // namespace

void LayOutFaxMessage(std::string_view message, MessageSurface& surface) {
    std::size_t i = 0;
    while (i < message.size()) {
        if (surface.X() >= kFaxWrapX) {
            // Past the margin: print on up to the next blank, which starts the continued line.
            std::size_t j = i;
            bool blank = false;
            while (j < message.size()) {
                if (message[j] == ' ') {
                    surface.EndLine();
                    surface.Tab(kFaxContinuationColumn);
                    blank = true;
                    break;
                }
                const std::size_t n = CharLength(message, j);
                const std::string_view c = message.substr(j, n);
                // A line feed inside the word only moves the pen to the body's column.
                if (c == "\n")
                    surface.Tab(kFaxBodyColumn);
                else
                    PrintCharacter(c, surface);
                j += n;
            }
            if (!blank) return;
            i = j;
        }
        const std::size_t n = CharLength(message, i);
        const std::string_view c = message.substr(i, n);
        if (c == "\n")
            surface.Tab(kFaxBodyColumn);
        else
            PrintCharacter(c, surface);
        i += n;
    }
}

}  // namespace tmm::forms
