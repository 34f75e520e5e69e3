#include "runtime/files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace fs = std::filesystem;

namespace tmm::rt {

namespace {

bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace

struct Files::Handle {
    fs::path path;
    OpenMode mode;
    std::ofstream out;
    std::string data;  // input: the whole file, read at open
    size_t pos = 0;
    long column = 0;   // output: column of the open line (0-based)
    bool afterComma = false;  // input: the last field ended at a comma

    void Put(std::string_view utf8) {
        // Plain ASCII is the same in code page 1252: written as it stands, without a copy.
        const bool ascii = IsAscii(utf8);
        std::string converted;
        std::string_view bytes = utf8;
        if (!ascii) {
            converted = Utf8ToCp1252(utf8);
            bytes = converted;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) Raise(err::PathFileAccess);
        // Column counts characters, not bytes: those after the last line feed but CRs.
        std::string_view tail = bytes;
        if (const void* lineFeed = ::memrchr(bytes.data(), '\n', bytes.size())) {
            column = 0;
            tail = bytes.substr(static_cast<size_t>(static_cast<const char*>(lineFeed) - bytes.data()) + 1);
        }
        column += static_cast<long>(tail.size()) - static_cast<long>(std::count(tail.begin(), tail.end(), '\r'));
    }
    // CR LF: the next line starts at column 0.
    void EndLine() {
        out.write("\r\n", 2);
        if (!out) Raise(err::PathFileAccess);
        column = 0;
    }
    bool AtEnd() const {
        // A trailing line end (or a final Ctrl-Z) counts as the end.
        size_t p = pos;
        while (p < data.size() && (data[p] == '\x1a')) ++p;
        return p >= data.size();
    }
};

Files::Files() = default;
Files::~Files() = default;

void Files::Open(int number, const fs::path& path, OpenMode mode) {
    if (number < 1 || number > 511) Raise(err::BadFileName);
    if (open_.count(number)) Raise(err::FileAlreadyOpen);
    std::error_code ec;
    auto h = std::make_unique<Handle>();
    h->path = path;
    h->mode = mode;
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) Raise(err::PathNotFound);
    if (mode == OpenMode::Input) {
        if (!fs::exists(path, ec) || fs::is_directory(path, ec)) Raise(err::FileNotFound);
        std::ifstream in(path, std::ios::binary);
        if (!in) Raise(err::PathFileAccess);
        // The whole file in one read; plain ASCII needs no conversion.
        std::string bytes;
        if (const auto size = fs::file_size(path, ec); !ec) {
            bytes.resize(static_cast<size_t>(size));
            in.read(bytes.data(), static_cast<std::streamsize>(size));
            bytes.resize(static_cast<size_t>(in.gcount()));
            // A file that grew since its size was taken: the rest as well.
            if (in) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        h->data = IsAscii(bytes) ? std::move(bytes) : Cp1252ToUtf8(bytes);
    } else {
        if (fs::is_directory(path, ec)) Raise(err::PathFileAccess);
        auto flags = std::ios::binary | (mode == OpenMode::Append ? std::ios::app : std::ios::trunc);
        h->out.open(path, flags);
        if (!h->out) Raise(err::PathFileAccess);
    }
    open_[number] = std::move(h);
}

void Files::Close(int number) {
    auto it = open_.find(number);
    if (it == open_.end()) return;
    if (it->second->out.is_open()) it->second->out.close();
    open_.erase(it);
}

void Files::CloseAll() {
    for (auto& [n, h] : open_)
        if (h->out.is_open()) h->out.close();
    open_.clear();
}

bool Files::IsOpen(int number) const { return open_.count(number) != 0; }
int Files::OpenCount() const { return static_cast<int>(open_.size()); }

int Files::FreeFile() const {
    int n = 1;
    while (open_.count(n)) ++n;
    return n;
}

fs::path Files::PathOf(int number) const {
    auto it = open_.find(number);
    return it == open_.end() ? fs::path() : it->second->path;
}

Files::Handle& Files::Get(int number, OpenMode required) const {
    auto it = open_.find(number);
    if (it == open_.end()) Raise(err::BadFileName);
    Handle& h = *it->second;
    bool wantInput = required == OpenMode::Input;
    if (wantInput != (h.mode == OpenMode::Input)) Raise(err::BadFileMode);
    return h;
}

void Files::Print(int number, std::string_view text) { Get(number, OpenMode::Output).Put(text); }

void Files::PrintNumber(int number, double value) { Print(number, PrintText(value) + " "); }
void Files::PrintNumber(int number, float value) { Print(number, PrintText(value) + " "); }
void Files::PrintNumber(int number, std::int16_t value) { Print(number, PrintText(value) + " "); }

void Files::NextZone(int number) {
    Handle& h = Get(number, OpenMode::Output);
    long next = (h.column / 14 + 1) * 14;
    h.Put(std::string(static_cast<size_t>(next - h.column), ' '));
}

void Files::EndLine(int number) { Get(number, OpenMode::Output).EndLine(); }

void Files::PrintLine(int number, std::string_view text) {
    Handle& h = Get(number, OpenMode::Output);
    h.Put(text);
    h.EndLine();
}

void Files::Write(int number, const std::vector<WriteValue>& values) {
    Handle& h = Get(number, OpenMode::Output);
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    line += "\"" + v + "\"";
                else
                    line += GeneralText(v);
            },
            values[i]);
    }
    h.Put(line);
    h.Put("\r\n");
}

std::string Files::LineInput(int number) {
    Handle& h = Get(number, OpenMode::Input);
    if (h.AtEnd()) Raise(err::InputPastEnd);
    size_t start = h.pos;
    size_t end = start;
    while (end < h.data.size() && h.data[end] != '\r' && h.data[end] != '\n') ++end;
    std::string line = h.data.substr(start, end - start);
    h.pos = end;
    if (h.pos < h.data.size() && h.data[h.pos] == '\r') ++h.pos;
    if (h.pos < h.data.size() && h.data[h.pos] == '\n') ++h.pos;
    return line;
}

std::string Files::InputField(int number) {
    Handle& h = Get(number, OpenMode::Input);
    const std::string& d = h.data;
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    // Skip blanks before the field; line ends too, unless a comma just ended the previous field,
    // in which case a line end closes an empty field ("a,<CR LF>" holds "a" and "").
    while (h.pos < d.size() && isSpace(d[h.pos])) ++h.pos;
    bool emptyAtLineEnd = h.afterComma && h.pos < d.size() && isBreak(d[h.pos]);
    if (!emptyAtLineEnd) {
        while (h.pos < d.size() && (isSpace(d[h.pos]) || isBreak(d[h.pos]))) ++h.pos;
        if (h.AtEnd()) Raise(err::InputPastEnd);
    }
    std::string field;
    if (emptyAtLineEnd) {
        // nothing to read: the line end is the delimiter
    } else if (d[h.pos] == '"') {
        ++h.pos;
        while (h.pos < d.size() && d[h.pos] != '"') field += d[h.pos++];
        if (h.pos < d.size()) ++h.pos;  // closing quote
        // Anything up to the delimiter is ignored.
        while (h.pos < d.size() && d[h.pos] != ',' && !isBreak(d[h.pos])) ++h.pos;
    } else {
        while (h.pos < d.size() && d[h.pos] != ',' && !isBreak(d[h.pos])) field += d[h.pos++];
        field = RTrim(field);
        while (!field.empty() && field.back() == '\t') field.pop_back();
    }
    // Consume the delimiter: a comma, or one line end.
    h.afterComma = false;
    if (h.pos < d.size()) {
        if (d[h.pos] == ',') {
            ++h.pos;
            h.afterComma = true;
        } else if (d[h.pos] == '\r') {
            ++h.pos;
            if (h.pos < d.size() && d[h.pos] == '\n') ++h.pos;
        } else if (d[h.pos] == '\n') {
            ++h.pos;
        }
    }
    return field;
}

double Files::InputNumber(int number) { return Val(InputField(number)); }

std::string Files::Input(int number, long count) {
    Handle& h = Get(number, OpenMode::Input);
    std::string out;
    for (long k = 0; k < count; ++k) {
        if (h.AtEnd()) Raise(err::InputPastEnd);
        // One character: a UTF-8 lead byte and its continuation bytes.
        out += h.data[h.pos++];
        while (h.pos < h.data.size() && (static_cast<unsigned char>(h.data[h.pos]) & 0xC0) == 0x80)
            out += h.data[h.pos++];
    }
    return out;
}

bool Files::Eof(int number) const {
    Handle& h = Get(number, OpenMode::Input);
    return h.AtEnd();
}

void Files::Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) Raise(err::FileNotFound);
    if (fs::exists(to, ec)) Raise(err::FileAlreadyExists);
    if (!to.parent_path().empty() && !fs::is_directory(to.parent_path(), ec)) Raise(err::PathNotFound);
    fs::rename(from, to, ec);
    if (ec) {
        // Across file systems: copy, then remove.
        std::error_code ec2;
        fs::copy_file(from, to, ec2);
        if (ec2) Raise(err::PathFileAccess);
        fs::remove(from, ec2);
    }
}

void Files::Kill(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) Raise(err::FileNotFound);
    if (!fs::remove(path, ec) || ec) Raise(err::PermissionDenied);
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) Raise(err::PathNotFound);
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) Raise(err::PathFileAccess);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            Raise(err::PathFileAccess);
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        std::error_code ec2;
        fs::remove(tmp, ec2);
        Raise(err::PathFileAccess);
    }
}

}  // namespace tmm::rt
