/*
 * Splits a log into lines, dropping CR, then takes the lines in pairs: a command word, then its
 * values separated by spaces, each value quoted or bare. A last line with no newline, or a word
 * with no value line after it, yields no record.
 */
#pragma once
// Reads a drawing-command log back into records, for tests.
#include <sstream>
#include <string>
#include <vector>

namespace tmm::testing {

struct LogRecord {
    std::string word;
    std::vector<std::string> values;  // quoted values without their quotes
    // at() throws std::out_of_range past the last value, and std::stod throws when the value is
    // not a number.
    double num(size_t i) const { return std::stod(values.at(i)); }
};

inline std::vector<LogRecord> ParseLog(const std::string& log) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == '\r') continue;
        if (log[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += log[i];
        }
    }
    std::vector<LogRecord> out;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        LogRecord r;
        r.word = lines[i];
        const std::string& a = lines[i + 1];
        size_t p = 0;
        while (p < a.size()) {
            if (a[p] == ' ') {
                ++p;
            } else if (a[p] == '"') {
                size_t q = a.find('"', p + 1);
                r.values.push_back(a.substr(p + 1, q - p - 1));
                p = q + 1;
            } else {
                size_t q = a.find(' ', p);
                if (q == std::string::npos) q = a.size();
                r.values.push_back(a.substr(p, q - p));
                p = q;
            }
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace tmm::testing
