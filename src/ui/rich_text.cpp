/*
 * Parses RTF text into paragraphs of formatted runs. A Reader walks the input once, keeping a
 * stack of group states (character format, alignment, destination and Unicode fallback count);
 * each '{' copies the top state and each '}' drops it. Text collects in a pending run, which is
 * flushed into the current paragraph when the format changes, and flushed runs that resolve to the
 * same attributes are merged. Font and colour tables fill maps that runs are resolved against at
 * flush time. Unknown control words are listed once each, and skipped destinations and binary data
 * are passed over unparsed.
 */
#include "ui/rich_text.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>

#include "runtime/text.h"

namespace tmm::ui {

// Paragraphs are joined by '\n' with none at the end, so a document with no paragraphs gives an
// empty string. A \line inside a paragraph is already '\n' in its run text.
std::string RichTextDocument::PlainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        for (const auto& run : paragraphs[i].runs) out += run.text;
    }
    return out;
}

namespace {

// Groups nested deeper than this are still balanced but no longer get a state of their own, so a
// hostile "{{{{..." cannot make the state stack grow with the input.
constexpr std::size_t kMaxDepth = 256;
// 24 half-points is the 12-point size used when \fs gives no usable size.
constexpr int kDefaultHalfPoints = 24;
// This is used when neither the run's font nor the default font is in the font table.
constexpr const char* kFallbackFont = "Times New Roman";

// Says where text goes: into the document, or into the font or colour table being read.
enum class Destination { Text, FontTable, ColorTable };

// Fonts and colours are kept here as table indexes; FlushRun resolves them to names and colour
// values.
struct CharFormat {
    int font = -1;  // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = -1;  // index into the colour table; -1 the automatic colour
    bool operator==(const CharFormat&) const = default;
};

// Each new group gets a copy of this state, so formatting set inside a group ends with that group.
struct GroupState {
    CharFormat format;
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;  // \ucN: how many fallback characters follow each \uN
};

// Destinations whose content is not text of the document: skipped as a whole.
const std::unordered_set<std::string_view>& SkippedDestinations() {
    // clang-format off
    static const std::unordered_set<std::string_view> words = {
        "info", "stylesheet", "pict", "shp", "shppict", "nonshppict", "object", "objdata", "header",
        "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "fldinst", "xe", "tc",
        "listtable", "listoverridetable", "rsidtbl", "generator", "themedata", "datastore", "filetbl",
        "revtbl", "latentstyles", "colorschememapping", "pgdsctbl", "footnote", "annotation", "atnid",
        "atnauthor", "bkmkstart", "bkmkend", "do", "private", "userprops", "xmlnstbl", "mmathPr"};
    // clang-format on
    return words;
}

// Words that only set what this model does not keep (page, section and paragraph layout, font
// families, languages): understood, and deliberately without effect.
const std::unordered_set<std::string_view>& IgnoredWords() {
    // clang-format off
    static const std::unordered_set<std::string_view> words = {
        "rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deflang", "deflangfe", "fcharset", "fprq", "fnil",
        "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi", "lang", "langfe", "langnp",
        "langfenp", "noproof", "margl", "margr", "margt", "margb", "paperw", "paperh", "widowctrl",
        "widctlpar", "nowidctlpar", "sectd", "sect", "li", "ri", "fi", "sb", "sa", "sl", "slmult", "keep",
        "keepn", "tx", "tqr", "tqc", "tqdec", "cgrid", "adjustright", "viewkind", "viewscale", "ltrpar",
        "ltrch", "rtlch", "loch", "hich", "dbch", "s", "cs", "snext", "additive", "nouicompat", "kerning",
        "expnd", "expndtw", "charscalex", "up", "dn", "ftnbj", "aenddoc", "formshade", "fet", "linex",
        "endnhere", "sectdefaultcl", "pgbrdrhead", "pgbrdrfoot", "itap", "insrsid", "charrsid", "pararsid",
        "sectrsid", "htmautsp", "aspalpha", "aspnum", "faauto", "adjustleft", "nosupersub", "fldrslt",
        "field", "lin", "rin", "wrapdefault", "outlinelevel", "deftab", "ud", "upr"};
    // clang-format on
    return words;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is not a hex digit, which marks a \' escape as malformed.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Holds all parse state for one input string. Read moves the document out, so a Reader gives its
// result once.
class Reader {
public:
    // The stack starts with a base state that CloseGroup never pops, so State() always has a group
    // to return.
    explicit Reader(std::string_view rtf) : in_(rtf) { stack_.push_back(GroupState{}); }

    // Reading stops at the end of the input or when the outermost group closes; anything after
    // that brace is ignored.
    RichTextDocument Read() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                if (!CloseGroup()) break;  // the document's outermost group ended
            } else if (c == '\\') {
                ++pos_;
                ControlSequence();
            } else {
                ++pos_;
                // Raw CR and LF only lay out the RTF source. They are dropped before they can
                // count as fallback characters.
                if (c == '\r' || c == '\n') continue;
                groupStart_ = false;
                if (pendingSkip_ > 0) {
                    --pendingSkip_;
                    continue;
                }
                if (c == '\t') {
                    Emit("\t");
                } else if (static_cast<unsigned char>(c) < 0x20) {
                    continue;
                } else if (static_cast<unsigned char>(c) >= 0x80) {
                    // Bytes of 0x80 and above are read as Windows-1252.
                    EmitCp1252(static_cast<unsigned char>(c));
                } else {
                    EmitChar(c);
                }
            }
        }
        // The last paragraph is kept only if it has text, so input ending in \par adds no empty
        // paragraph.
        FinishParagraph(/*always=*/false);
        return std::move(doc_);
    }

private:
    GroupState& State() { return stack_.back(); }

    // Pending fallback characters do not carry across a group boundary. Past kMaxDepth, depth_ and
    // overflow_ still count braces, so the matching closes stay balanced while the deepest state
    // is shared.
    void OpenGroup() {
        pendingSkip_ = 0;
        ++depth_;
        if (stack_.size() < kMaxDepth)
            stack_.push_back(stack_.back());
        else
            ++overflow_;
        groupStart_ = true;
    }

    // Returns false when the outermost group has closed.
    bool CloseGroup() {
        // A font entry without its ';' is committed when its group closes. overflow_ is used up
        // before any state is popped, so states pop in step with the groups that pushed them.
        pendingSkip_ = 0;
        groupStart_ = false;
        // A '}' with no open group is ignored, and reading goes on.
        if (depth_ == 0) return true;  // a stray closing brace
        if (!rt::Trim(tableText_).empty()) CommitTableEntry();
        --depth_;
        if (overflow_ > 0)
            --overflow_;
        else if (stack_.size() > 1)
            stack_.pop_back();
        // For "{\rtf1 {\b x}}", the inner '}' takes depth from 2 to 1 and reading goes on; the
        // outer one takes it to 0 and Read stops.
        return depth_ > 0;
    }

    // Skips the rest of the current group, its subgroups included, without looking at its words.
    void SkipGroup() {
        // Nesting is counted from 1 for the group being skipped. \bin data is jumped over by its
        // byte count, so braces inside it cannot end the skip. The count is capped at the input
        // size, so a huge number cannot overflow.
        int level = 1;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                ++level;
            } else if (c == '}') {
                if (--level == 0) {
                    --pos_;  // the closing brace is handled by the caller's loop
                    return;
                }
            } else if (c == '\\' && pos_ < in_.size()) {
                // Only \bin followed by a digit starts binary data. One space after the number is
                // consumed before the jump: "\bin3 abc" moves past "abc".
                if (in_.compare(pos_, 3, "bin") == 0 && pos_ + 3 < in_.size() && IsDigit(in_[pos_ + 3])) {
                    pos_ += 3;
                    std::size_t n = 0;
                    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
                        n = std::min<std::size_t>(n * 10 + static_cast<std::size_t>(in_[pos_] - '0'),
                                                  in_.size());
                        ++pos_;
                    }
                    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
                    pos_ = std::min(in_.size(), pos_ + n);
                } else {
                    ++pos_;  // an escaped brace or backslash does not count
                }
            }
        }
    }

    // A control word is letters, then an optional '-' and digits, then one delimiting space, which
    // belongs to the word and is never text. groupStart_ is read and cleared first, so only the
    // first token in a group counts as its start.
    void ControlSequence() {
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            ControlSymbol(c, atGroupStart);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        bool negative = false;
        long param = 0;
        // A '-' counts as a sign only when a digit follows it.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            // Digits past 100000000 are consumed but no longer added, so a long digit string stays
            // below 10^9 and cannot overflow.
            if (param < 100000000) param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) param = -param;
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        // While fallback characters are pending, a control word counts as one of them, except
        // \bin, whose data must still be jumped over.
        if (pendingSkip_ > 0 && word != "bin") {
            --pendingSkip_;
            return;
        }
        ControlWord(word, hasParam, param, atGroupStart);
    }

    void ControlSymbol(char c, bool atGroupStart) {
        if (c == '*') {
            // An ignorable destination: what this reader does not know of it is skipped unread.
            if (atGroupStart) SkipGroup();
            return;
        }
        if (c == '\'') {
            // \'hh is one Windows-1252 byte. A malformed escape consumes up to two characters and
            // adds nothing. A valid one counts as a fallback character when one is pending.
            int hi = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
            int lo = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) {
                pos_ = std::min(in_.size(), pos_ + 2);
                return;
            }
            pos_ += 2;
            if (pendingSkip_ > 0) {
                --pendingSkip_;
                return;
            }
            EmitCp1252(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        // Any other control symbol also counts as one pending fallback character.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (c) {
            case '\\':
            case '{':
            case '}':
                EmitChar(c);
                break;
            case '~':
                Emit("\xC2\xA0");  // no-break space
                break;
            case '_':
                Emit("\xE2\x80\x91");  // non-breaking hyphen
                break;
            case '-':  // optional hyphen: shown only where a line breaks, which this model has no say in
                break;
            // A backslash before a raw line break is a paragraph mark.
            case '\r':
            case '\n':
                Paragraph();
                break;
            case '\t':
                Emit("\t");
                break;
            default:
                break;  // \| \: and other symbols of formulas and indexes
        }
    }

    // A toggle such as \b is on when it has no number or a nonzero one, so \b0 turns bold off.
    // Each word changes only the innermost group's state.
    void ControlWord(std::string_view w, bool hasParam, long param, bool atGroupStart) {
        GroupState& s = State();
        const bool on = !hasParam || param != 0;
        if (w == "par") {
            Paragraph();
        } else if (w == "line") {
            Emit("\n");
        } else if (w == "page") {
            Paragraph();
        } else if (w == "tab") {
            Emit("\t");
        } else if (w == "b") {
            s.format.bold = on;
        } else if (w == "i") {
            s.format.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash") {
            s.format.underline = on;
        } else if (w == "ulnone") {
            s.format.underline = false;
        } else if (w == "fs") {
            // The size is in half-points. A missing or non-positive value goes back to 24, and
            // values are capped at 3276 half-points (1638 points).
            s.format.halfPoints =
                hasParam && param > 0 ? static_cast<int>(std::min(param, 3276L)) : kDefaultHalfPoints;
        } else if (w == "f") {
            // Inside the font table, \fN starts a new entry and commits the previous one if it
            // lacked its ';'. Elsewhere it selects font N for the text that follows.
            if (s.destination == Destination::FontTable) {
                CommitTableEntry();
                fontBeingDefined_ = static_cast<int>(param);
                tableText_.clear();
            } else {
                s.format.font = static_cast<int>(param);
            }
        } else if (w == "cf") {
            s.format.color = static_cast<int>(param);
        } else if (w == "plain") {
            // \plain resets only the character format; \pard resets only the alignment.
            s.format = CharFormat{};
        } else if (w == "pard") {
            s.alignment = ParagraphAlignment::Left;
        } else if (w == "ql") {
            s.alignment = ParagraphAlignment::Left;
        } else if (w == "qc") {
            s.alignment = ParagraphAlignment::Center;
        } else if (w == "qr") {
            s.alignment = ParagraphAlignment::Right;
        } else if (w == "qj") {
            s.alignment = ParagraphAlignment::Justify;
        } else if (w == "u") {
            Unicode(param);
        } else if (w == "uc") {
            s.unicodeSkip = hasParam ? static_cast<int>(std::clamp(param, 0L, 16L)) : 1;
        } else if (w == "deff") {
            defaultFont_ = static_cast<int>(param);
        } else if (w == "fonttbl") {
            // The table is marked on the current group's state, so it ends when that group closes
            // and the state is dropped.
            s.destination = Destination::FontTable;
            tableText_.clear();
            fontBeingDefined_ = -1;
        } else if (w == "colortbl") {
            s.destination = Destination::ColorTable;
            // Colour components start over for each table. An entry with no \red, \green or \blue
            // is the automatic colour, stored as 0.
            red_ = green_ = blue_ = 0;
            colorComponents_ = false;
        } else if (w == "red" || w == "green" || w == "blue") {
            // Each component is clamped to 0..255.
            const auto v = static_cast<std::uint32_t>(std::clamp(param, 0L, 255L));
            (w == "red" ? red_ : w == "green" ? green_ : blue_) = v;
            colorComponents_ = true;
        } else if (w == "bin") {
            // Binary data belongs to a picture or object; skipped whatever group it is in.
            const std::size_t n = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
            // A missing or non-positive count skips nothing, and the jump stops at the end of the
            // input.
            pos_ = std::min(in_.size(), pos_ + n);
        } else if (w == "emdash") {
            Emit("\xE2\x80\x94");
        } else if (w == "endash") {
            Emit("\xE2\x80\x93");
        } else if (w == "bullet") {
            Emit("\xE2\x80\xA2");
        } else if (w == "lquote") {
            Emit("\xE2\x80\x98");
        } else if (w == "rquote") {
            Emit("\xE2\x80\x99");
        } else if (w == "ldblquote") {
            Emit("\xE2\x80\x9C");
        } else if (w == "rdblquote") {
            Emit("\xE2\x80\x9D");
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            Emit(" ");
        } else if (SkippedDestinations().count(w)) {
            // Most skipped destinations are passed over only when they open their group; \pict,
            // \shp and \object skip the rest of their group wherever they appear.
            if (atGroupStart || w == "pict" || w == "shp" || w == "object") SkipGroup();
        } else if (IgnoredWords().count(w)) {
            // understood; nothing of it is kept
        } else {
            // Unrecognised words change nothing apart from being reported.
            NoteUnknown(w);
        }
    }

    void NoteUnknown(std::string_view w) {
        // Each unknown word is listed once, in the order it was first seen.
        if (unknownSeen_.insert(std::string(w)).second) doc_.unknownControlWords.emplace_back(w);
    }

    void Unicode(long param) {
        std::uint32_t cp = static_cast<std::uint32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
        pendingSkip_ = State().unicodeSkip;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            highSurrogate_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (highSurrogate_ == 0) return;
            cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
        }
        highSurrogate_ = 0;
        if (cp < 0x20 && cp != '\t') return;  // control characters are no text
        std::string utf8;
        rt::AppendUtf8(utf8, cp);
        // Emit clears pendingSkip_, so the count is saved and restored to keep the fallback
        // characters that follow skipped.
        const int skip = pendingSkip_;
        Emit(utf8);
        pendingSkip_ = skip;
    }

    void EmitCp1252(unsigned char b) {
        // Bytes below 0x20 other than tab are dropped, as they are for plain characters.
        if (b < 0x20 && b != '\t') return;
        Emit(rt::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1)));
    }

    // Inside a table, characters go to the table instead of the text. In text, a format that
    // differs from the pending run's flushes that run first, so each run has a single format.
    void EmitChar(char c) {
        if (State().destination != Destination::Text) {
            TableChar(c);
            return;
        }
        highSurrogate_ = 0;
        // Real text ends any pending fallback skip and drops a half-finished surrogate pair.
        pendingSkip_ = 0;
        if (!(pending_.text.empty() || State().format == pendingFormat_)) FlushRun();
        if (pending_.text.empty()) pendingFormat_ = State().format;
        pending_.text += c;
        // The paragraph takes the alignment in effect at its most recent text.
        paragraph_.alignment = State().alignment;
    }

    void Emit(std::string_view text) {
        // Inside the colour table, strings are dropped; only a ';' reaching TableChar ends a
        // colour entry.
        if (State().destination != Destination::Text) {
            if (State().destination == Destination::FontTable) tableText_ += text;
            return;
        }
        highSurrogate_ = 0;
        pendingSkip_ = 0;
        if (!(pending_.text.empty() || State().format == pendingFormat_)) FlushRun();
        if (pending_.text.empty()) pendingFormat_ = State().format;
        pending_.text += text;
        paragraph_.alignment = State().alignment;
    }

    void TableChar(char c) {
        // In the font table, ';' commits the name. In the colour table it appends the colour as
        // 0xRRGGBB: \red255\green128\blue0; gives 0xFF8000.
        if (c == ';') {
            if (State().destination == Destination::FontTable) {
                CommitTableEntry();
            } else {
                colors_.push_back(colorComponents_ ? (red_ << 16) | (green_ << 8) | blue_ : 0x000000);
                red_ = green_ = blue_ = 0;
                colorComponents_ = false;
            }
            return;
        }
        if (State().destination == Destination::FontTable) tableText_ += c;
    }

    // A font entry ends at its ';', or failing that at the end of its group.
    void CommitTableEntry() {
        // Only an entry opened by \fN is stored, and a blank name leaves any earlier entry for
        // that number in place.
        if (State().destination != Destination::FontTable || fontBeingDefined_ < 0) return;
        std::string name = rt::Trim(tableText_);
        if (!name.empty()) fonts_[fontBeingDefined_] = std::move(name);
        fontBeingDefined_ = -1;
        tableText_.clear();
    }

    // Font -1 means the default font. A font missing from the table falls back to the default font
    // and then to Times New Roman, and a colour index outside the table gives 0. Runs that resolve
    // alike merge: "\f5 x\f6 y" with neither font in the table gives one run "xy".
    void FlushRun() {
        if (pending_.text.empty()) return;
        const CharFormat& f = pendingFormat_;
        const int fontNumber = f.font < 0 ? defaultFont_ : f.font;
        auto font = fonts_.find(fontNumber);
        if (font == fonts_.end()) font = fonts_.find(defaultFont_);
        pending_.fontName = font != fonts_.end() ? font->second : kFallbackFont;
        pending_.sizePoints = f.halfPoints / 2.0;
        pending_.bold = f.bold;
        pending_.italic = f.italic;
        pending_.underline = f.underline;
        pending_.color = f.color >= 0 && static_cast<std::size_t>(f.color) < colors_.size()
                             ? colors_[static_cast<std::size_t>(f.color)]
                             : 0;
        auto& runs = paragraph_.runs;
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            if (last.fontName == pending_.fontName && last.sizePoints == pending_.sizePoints &&
                last.bold == pending_.bold && last.italic == pending_.italic &&
                last.underline == pending_.underline && last.color == pending_.color) {
                last.text += pending_.text;
                pending_.text.clear();
                return;
            }
        }
        runs.push_back(std::move(pending_));
        pending_ = RichTextRun{};
    }

    void Paragraph() {
        // Paragraph marks inside a table are ignored. Otherwise the paragraph is stored even when
        // empty, so \par\par gives two paragraphs.
        if (State().destination != Destination::Text) return;
        paragraph_.alignment = State().alignment;
        FinishParagraph(/*always=*/true);
    }

    // A last paragraph without its mark keeps the alignment it had at its last text, not that of
    // the groups around it, which have closed by the end of the document.
    void FinishParagraph(bool always) {
        // The pending run is flushed first so that its text lands in this paragraph.
        FlushRun();
        if (!always && paragraph_.runs.empty()) return;
        doc_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = RichTextParagraph{};
    }

    // The input is viewed, not copied, so it must outlive the Reader.
    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    // depth_ counts every open group, including those past kMaxDepth; overflow_ counts only the
    // groups that got no state of their own.
    std::size_t depth_ = 0;
    std::size_t overflow_ = 0;
    // This is true from a '{' until the next token; \* and skipped destinations use it to tell
    // whether they open their group.
    bool groupStart_ = false;
    int pendingSkip_ = 0;
    // A high surrogate waiting for its low half, or 0 when there is none.
    std::uint32_t highSurrogate_ = 0;

    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    // The number of the font entry being read, or -1 when no entry is open.
    int fontBeingDefined_ = -1;
    std::string tableText_;
    std::vector<std::uint32_t> colors_;
    std::uint32_t red_ = 0, green_ = 0, blue_ = 0;
    // Whether the current colour entry has set any component.
    bool colorComponents_ = false;

    RichTextDocument doc_;
    RichTextParagraph paragraph_;
    RichTextRun pending_;
    // The format of the text in pending_, compared with the group's format to decide when to
    // flush.
    CharFormat pendingFormat_;
    std::unordered_set<std::string> unknownSeen_;
};

}  // namespace

// Reads the whole string; malformed or truncated input still yields the paragraphs read up to that
// point.
RichTextDocument ParseRtf(std::string_view rtf) {
    return Reader(rtf).Read();
}

}  // namespace tmm::ui
