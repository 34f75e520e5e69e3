#include "report/drawing_log_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::report {

double DrawingLogRecord::Number(std::size_t i) const {
    return rt::Val(values.at(i));
}

std::string DrawingRecordLayout(const std::string& word) {
    if (word == "RTFDATASHEETTEXT") return "nnnnnqqnqqq";
    if (word == "RTFTEXTWBOX") return "nnnnnqqnqqnq";
    if (word == "TINTEDTTEXTBOX") return "nnnnn";
    if (word == "RTFLINE") return "nnnnnn";
    if (word == "RTFDATASHEETLINE") return "nnnnnnn";
    if (word == "RTFCIRCLE") return "nnnnn";
    return {};
}

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits an argument line into its values: quoted texts, and numbers separated by blanks.
std::vector<Token> Tokens(const std::string& line, bool& unclosedQuote) {
    std::vector<Token> out;
    unclosedQuote = false;
    std::size_t p = 0;
    while (p < line.size()) {
        char c = line[p];
        if (c == ' ' || c == '\t' || c == ',') {
            ++p;
        } else if (c == '"') {
            std::size_t q = line.find('"', p + 1);
            if (q == std::string::npos) {
                unclosedQuote = true;
                q = line.size();
            }
            out.push_back({line.substr(p + 1, q - p - 1), true});
            p = q + 1;
        } else {
            std::size_t q = p;
            while (q < line.size() && line[q] != ' ' && line[q] != '\t' && line[q] != ',' && line[q] != '"')
                ++q;
            out.push_back({line.substr(p, q - p), false});
            p = q;
        }
    }
    return out;
}

bool IsNumberText(const std::string& s) {
    if (s.empty()) return false;
    // The whole value must be a decimal number, not only its start.
    if (s.find_first_not_of("0123456789+-.Ee") != std::string::npos) return false;
    // A number too large for the program's numbers is damage too, not an overflow later: the log's
    // writers take page positions, sizes and colours that single precision holds, so a value beyond
    // its range ("1e999", "-1e308") was never written by them.
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str() && std::fabs(value) <= FLT_MAX;
}

}  // namespace

DrawingLog ParseDrawingLog(const std::string& bytes) {
    std::vector<std::string> lines;
    {
        std::string line;
        for (char c : bytes) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
    }
    DrawingLog log;
    std::size_t i = 0;
    while (i < lines.size()) {
        std::string word = rt::Trim(lines[i]);
        if (word == "ALLDONE") {
            log.outcome = DrawingLog::Outcome::Complete;
            return log;
        }
        std::string layout = DrawingRecordLayout(word);
        if (layout.empty()) {  // not a command of the log: read the next line as one
            ++i;
            continue;
        }
        if (i + 1 >= lines.size()) {
            log.outcome = DrawingLog::Outcome::CutShort;
            log.problemLine = static_cast<int>(i) + 1;
            return log;
        }
        bool unclosed = false;
        auto tokens = Tokens(lines[i + 1], unclosed);
        if (tokens.size() < layout.size() || (unclosed && i + 2 >= lines.size())) {
            // A line cut off by the end of the file is a record cut short; elsewhere it is wrong.
            log.outcome =
                i + 2 >= lines.size() ? DrawingLog::Outcome::CutShort : DrawingLog::Outcome::Malformed;
            log.problemLine = static_cast<int>(i) + 1;
            return log;
        }
        DrawingLogRecord r;
        r.word = word;
        for (std::size_t k = 0; k < layout.size(); ++k) {
            const Token& t = tokens[k];
            if (layout[k] == 'n' && (t.quoted || !IsNumberText(t.text))) {
                log.outcome = DrawingLog::Outcome::Malformed;
                log.problemLine = static_cast<int>(i) + 2;
                return log;
            }
            r.values.push_back(t.quoted ? rt::Cp1252ToUtf8(t.text) : t.text);
        }
        log.records.push_back(std::move(r));
        i += 2;
    }
    log.outcome = DrawingLog::Outcome::EndOfFile;
    return log;
}

DrawingLog ReadDrawingLog(const std::filesystem::path& file) {
    // Through the program's one file layer: what is no regular file (a FIFO) is refused, never
    // waited on, and a file too large is refused before its memory is asked for.
    std::string bytes;
    try {
        bytes = rt::ReadFileBytes(file);
    } catch (const rt::RuntimeError& e) {
        DrawingLog log;
        // Missing when nothing is there; a folder in its place is there but cannot be read.
        std::error_code ec;
        const bool missing = (e.number() == rt::err::FileNotFound || e.number() == rt::err::PathNotFound) &&
                             !std::filesystem::exists(std::filesystem::symlink_status(file, ec));
        log.outcome = missing ? DrawingLog::Outcome::Missing : DrawingLog::Outcome::Unreadable;
        return log;
    }
    return ParseDrawingLog(bytes);
}

DrawingLog ReadDrawingLog(const rt::FolderHandle& folder, const std::string& name) {
    std::string bytes;
    try {
        bytes = folder.ReadBytes(name);
    } catch (const rt::RuntimeError&) {
        DrawingLog log;
        log.outcome = folder.Has(name) ? DrawingLog::Outcome::Unreadable : DrawingLog::Outcome::Missing;
        return log;
    }
    return ParseDrawingLog(bytes);
}

}  // namespace tmm::report
