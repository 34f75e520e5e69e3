#include "runtime/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <system_error>
#include <thread>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include "runtime/errors.h"
#include "runtime/folder_status.h"
#include "runtime/numbers.h"
#include "runtime/program_folders.h"
#include "runtime/system_calls.h"
#include "runtime/text.h"

namespace fs = std::filesystem;

namespace tmm::rt {

namespace {

constexpr size_t kSpareBuffers = 4;

std::size_t SystemWrite(std::FILE* file, const char* bytes, std::size_t count) {
    return std::fwrite(bytes, 1, count, file);
}

OutputWriter outputWriter = SystemWrite;

std::size_t WriteOut(std::FILE* file, const char* bytes, std::size_t count) {
    return outputWriter(file, bytes, count);
}

// Refuses what is no regular file (a FIFO, a device, a socket) by its name: reading one could
// wait for good, and it holds no document.
[[noreturn]] void RaiseNotRegular(const fs::path& path) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (not a regular file: " + path.string() + ")");
}

// Refuses a file larger than any the program reads, by its name, before its memory is asked for.
[[noreturn]] void RaiseTooLarge(const fs::path& path) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (too large to read: " + path.string() + ")");
}

bool IsOtherThanFileOrFolder(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

constexpr std::string_view kUtf8Mark = kUtf8ByteOrderMark;

// 64 random bits from the system's source, which never waits; where it gives none, the clock's
// nanoseconds mixed into the bits drawn before.
std::uint64_t RandomBits(std::uint64_t before) {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return 2862933555777941757ull * (before ^ static_cast<std::uint64_t>(now.tv_nsec)) + 3037000493ull;
}

// Six letters and digits, each of the 62 as likely as the others, drawn as mkostemp draws the
// part of a name it makes up: from random bits below the largest multiple of 62 to the tenth
// power, so that no letter comes up more often than another.
std::string RandomNamePart() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::uint64_t kTenLetters = 839299365868340224ull;  // 62 to the tenth power
    constexpr std::uint64_t kFairBelow = UINT64_MAX - UINT64_MAX % kTenLetters;
    std::uint64_t bits = 0;
    do {
        bits = RandomBits(bits);
    } while (bits >= kFairBelow);
    std::string part(6, ' ');
    for (char& letter : part) {
        letter = kLetters[bits % 62];
        bits /= 62;
    }
    return part;
}

// UTF-16 bytes (without their byte-order mark) as UTF-8; a unit that is half of no pair, and an odd
// last byte, become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? (b << 8 | a) : (a << 8 | b);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

}  // namespace

OutputWriter SetOutputWriter(OutputWriter writer) {
    return std::exchange(outputWriter, writer ? writer : SystemWrite);
}

struct Files::Handle {
    fs::path path;
    OpenMode mode;
    std::FILE* out = nullptr;  // output: the open stream (unbuffered: pending holds the bytes)
    std::string pending;       // output: bytes not yet handed to the stream
    bool failed = false;       // output: a write failed and has been reported
    std::string* copy = nullptr;  // output: where written bytes are copied as well
    bool utf8 = false;            // output: text is written as UTF-8, not code page 1252
    std::uintmax_t written = 0;  // output: bytes written to the file, pending ones included
    std::string data;  // input: the whole file, read at open
    size_t pos = 0;
    long column = 0;   // output: column of the open line (0-based)
    bool afterComma = false;  // input: the last field ended at a comma

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (!out) return;
        // Closed without a check (discarded, or every file closed at once): what was written
        // still goes out, as a stream's buffer would.
        if (!pending.empty()) WriteOut(out, pending.data(), pending.size());
        std::fclose(out);
    }

    void Put(std::string_view utf8) {
        // Plain ASCII is the same in code page 1252: written as it stands, without a copy.
        std::string converted;
        std::string_view bytes = utf8;
        if (!this->utf8 && !IsAscii(utf8)) {
            converted = Utf8ToCp1252(utf8);
            bytes = converted;
        }
        Write(bytes);
        // Column counts characters, not bytes: those after the last line feed but CRs.
        std::string_view tail = bytes;
        if (const void* lineFeed = ::memrchr(bytes.data(), '\n', bytes.size())) {
            column = 0;
            tail = bytes.substr(static_cast<size_t>(static_cast<const char*>(lineFeed) - bytes.data()) + 1);
        }
        long returns = 0;  // most pieces have none: counted only when there is one
        if (!tail.empty() && std::memchr(tail.data(), '\r', tail.size()))
            returns = static_cast<long>(std::count(tail.begin(), tail.end(), '\r'));
        long continuations = 0;  // UTF-8 output: the bytes after a character's first
        if (this->utf8)
            continuations = static_cast<long>(std::count_if(tail.begin(), tail.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
            }));
        column += static_cast<long>(tail.size()) - returns - continuations;
    }
    // CR LF: the next line starts at column 0.
    void EndLine() {
        Write("\r\n");
        column = 0;
    }
    // Collects bytes; a file's writes reach the disk a block at a time (and the rest at Close).
    void Write(std::string_view bytes) {
        if (copy) copy->append(bytes);
        pending.append(bytes);
        written += bytes.size();
        if (pending.size() >= kBlock) Flush();
    }
    // Hands the pending bytes to the stream; a failure is reported with the system's reason.
    void Flush() {
        if (pending.empty()) return;
        errno = 0;
        const bool ok = WriteOut(out, pending.data(), pending.size()) == pending.size();
        const int error = errno != 0 ? errno : EIO;
        pending.clear();
        if (!ok) {
            failed = true;
            RaiseFileAccessError(path, error);
        }
    }
    static constexpr size_t kBlock = 64 * 1024;
    bool AtEnd() const {
        // A trailing line end (or a final Ctrl-Z) counts as the end.
        size_t p = pos;
        while (p < data.size() && (data[p] == '\x1a')) ++p;
        return p >= data.size();
    }
};

Files::Files() = default;
Files::~Files() = default;

namespace {

// The whole of the file open as `fd` (closed here), checked as ReadFileBytes says; `path` names it
// in what is raised.
std::string ReadOpenFile(int fd, const fs::path& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        RaiseFileAccessError(path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseNotRegular(path);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestFileRead) {
        ::close(fd);
        RaiseTooLarge(path);
    }
    // The whole file in one read (and the rest, should it have grown since its size was taken).
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0));
        size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() >= kLargestFileRead) {
                    ::close(fd);
                    RaiseTooLarge(path);
                }
                bytes.resize(bytes.size() + 4096);
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int error = errno;
                ::close(fd);
                RaiseFileAccessError(path, error);
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        RaiseTooLarge(path);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::string ReadFileBytes(const fs::path& path) {
    std::error_code ec;
    const fs::path parent = path.parent_path();
    // Opened first and asked why only when that fails: the usual open costs the system an open, a
    // status and the reads. Opened without waiting (a FIFO without a writer would hold the program
    // for good), and refused unless it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    const bool opened = fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    if (!opened) {
        const int error = fd >= 0 ? EISDIR : errno;
        if (fd >= 0) ::close(fd);
        if (!parent.empty() && !fs::is_directory(parent, ec)) Raise(err::PathNotFound);
        if (error == ENOENT || error == EISDIR) Raise(err::FileNotFound);
        if (IsOtherThanFileOrFolder(path)) RaiseNotRegular(path);
        // A link that leads round in a circle, a file that may not be read: named with the reason.
        RaiseFileAccessError(path, error);
    }
    return ReadOpenFile(fd, path);
}

void Files::OpenInput(int number, const fs::path& path) {
    if (number < 1 || number > 511) Raise(err::BadFileName);
    if (open_.count(number)) Raise(err::FileAlreadyOpen);
    auto h = std::make_unique<Handle>();
    h->path = path;
    h->mode = OpenMode::Input;
    AddInput(number, std::move(h), ReadFileBytes(path));
}

void Files::OpenOutput(int number, int fd, const fs::path& shownAs) {
    if (number < 1 || number > 511 || open_.count(number)) {
        ::close(fd);
        Raise(number < 1 || number > 511 ? err::BadFileName : err::FileAlreadyOpen);
    }
    auto h = std::make_unique<Handle>();
    h->path = shownAs;
    const int flags = ::fcntl(fd, F_GETFL);
    h->mode = flags >= 0 && (flags & O_APPEND) != 0 ? OpenMode::Append : OpenMode::Output;
    h->out = ::fdopen(fd, h->mode == OpenMode::Append ? "ab" : "wb");
    if (!h->out) {
        const int error = errno;
        ::close(fd);
        RaiseFileAccessError(shownAs, error);
    }
    AddOutput(number, std::move(h));
}

void Files::AddOutput(int number, std::unique_ptr<Handle> h) {
    std::setvbuf(h->out, nullptr, _IONBF, 0);  // the handle buffers itself
    if (!spareBuffers_.empty()) {
        h->pending = std::move(spareBuffers_.back());
        spareBuffers_.pop_back();
        h->pending.clear();
    } else {
        h->pending.reserve(Handle::kBlock + Handle::kBlock / 2);
    }
    open_[number] = std::move(h);
}

void Files::AddInput(int number, std::unique_ptr<Handle> h, std::string bytes) {
    if (std::string_view(bytes).starts_with(kUtf8Mark)) {
        // A byte-order mark says the file is UTF-8, the program's own text: taken as it stands,
        // without the mark.
        h->data = std::move(bytes);
    } else if (const bool little = std::string_view(bytes).starts_with("\xFF\xFE");
               little || std::string_view(bytes).starts_with("\xFE\xFF")) {
        // UTF-16, as an editor may save a file, says so by its mark.
        h->data = Utf16ToUtf8(std::string_view(bytes).substr(2), little);
    } else {
        h->data = IsAscii(bytes) ? std::move(bytes) : Cp1252ToUtf8(bytes);
    }
    // The mark is no text, however often an editor has put it in front.
    std::size_t marks = 0;
    while (std::string_view(h->data).substr(marks).starts_with(kUtf8Mark)) marks += kUtf8Mark.size();
    h->data.erase(0, marks);
    open_[number] = std::move(h);
}

void Files::Close(int number) {
    auto it = open_.find(number);
    if (it == open_.end()) return;
    const std::unique_ptr<Handle> h = std::move(it->second);
    open_.erase(it);
    if (!h->out) return;
    std::FILE* f = std::exchange(h->out, nullptr);
    // The pending bytes are written out here; a full disk often shows only now, and some file
    // systems report a failed write only when the file is closed.
    int error = 0;
    if (!h->pending.empty()) {
        errno = 0;
        if (WriteOut(f, h->pending.data(), h->pending.size()) != h->pending.size())
            error = errno != 0 ? errno : EIO;
        h->pending.clear();
    }
    if (spareBuffers_.size() < kSpareBuffers) spareBuffers_.push_back(std::move(h->pending));
    if (std::fflush(f) != 0 && error == 0) error = errno;
    if (std::ferror(f) && error == 0) error = EIO;
    // A new regular file holds exactly what was written to it; anything less lost bytes on the way,
    // even when every write was reported done.
    struct stat st {};
    const bool cut = error == 0 && h->mode == OpenMode::Output && ::fstat(::fileno(f), &st) == 0 &&
                     S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) != h->written;
    if (std::fclose(f) != 0 && error == 0) error = errno;
    if (h->failed) return;
    if (cut)
        Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (not every byte reached the file: " +
                                       h->path.string() + ")");
    if (error != 0) RaiseFileAccessError(h->path, error);
}

void Files::Discard(int number) {
    open_.erase(number);  // the handle closes its stream
}

void Files::CloseAll() {
    open_.clear();
}

bool Files::IsOpen(int number) const { return open_.count(number) != 0; }
bool Files::IsOutput(int number) const {
    auto it = open_.find(number);
    return it != open_.end() && it->second->mode != OpenMode::Input;
}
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

void Files::CopyOutput(int number, std::string* copy) {
    Get(number, OpenMode::Output).copy = copy;
}

void Files::PutBytes(int number, std::string_view bytes) {
    Get(number, OpenMode::Output).Write(bytes);
}

void Files::WriteAsUtf8(int number) {
    Handle& h = Get(number, OpenMode::Output);
    h.Write(kUtf8Mark);
    h.utf8 = true;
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
        const size_t start = ++h.pos;
        while (h.pos < d.size() && d[h.pos] != '"') ++h.pos;
        field.assign(d, start, h.pos - start);
        if (h.pos < d.size()) ++h.pos;  // closing quote
        // Anything up to the delimiter is ignored.
        while (h.pos < d.size() && d[h.pos] != ',' && !isBreak(d[h.pos])) ++h.pos;
    } else {
        const size_t start = h.pos;
        while (h.pos < d.size() && d[h.pos] != ',' && !isBreak(d[h.pos])) ++h.pos;
        // Trailing blanks off, then trailing tabs.
        size_t end = h.pos;
        while (end > start && d[end - 1] == ' ') --end;
        while (end > start && d[end - 1] == '\t') --end;
        field.assign(d, start, end - start);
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

std::string Files::InputRest(int number) {
    Handle& h = Get(number, OpenMode::Input);
    std::string rest = h.data.substr(std::min(h.pos, h.data.size()));
    h.pos = h.data.size();
    return rest;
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
        if (ec2) RaiseFileAccessError(to, ec2.value());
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

void WriteFileAtomically(const fs::path& path, std::string_view bytes, Retry retry) {
    StagedFiles staged;
    Files files;
    files.OpenOutput(1, staged.StageForWriting(path), path);
    files.PutBytes(1, bytes);
    files.Close(1);
    staged.PutInPlace(retry);
}

std::size_t NameLimitOf(const fs::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

const std::string& MachineTag() {
    static const std::string tag = [] {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char* c = host; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        char text[16];
        std::snprintf(text, sizeof text, "%08x", hash);
        return std::string(text);
    }();
    return tag;
}

namespace {
std::atomic<long> processNumberForTesting{0};
}  // namespace

long ProcessNumber() {
    const long number = processNumberForTesting.load();
    return number > 0 ? number : static_cast<long>(::getpid());
}

void SetProcessNumberForTesting(long number) { processNumberForTesting = number; }

bool IsStillAt(int fd, const fs::path& path) {
    struct stat held {}, there {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

FolderHandle::FolderHandle(const fs::path& path) : path_(path) {
    fd_ = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) Raise(err::PathNotFound);
}

FolderHandle::FolderHandle(int fd, const fs::path& path) : path_(path) {
    fd_ = sys::Fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) RaiseFileAccessError(path, errno);
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

int FolderHandle::MakeNew(const std::string& name, mode_t mode) const {
    // Never opens what is there already: a FIFO of that name would hold the program for good, and
    // a file of that name is not this call's to overwrite.
    const int fd =
        sys::Openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat st {};
    const int flags = sys::Fcntl(fd, F_GETFL);
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        sys::Fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno != 0 ? errno : EEXIST;
        // The file made here goes again, unless another program has put something at its name.
        RemoveIfHolds(name, fd);
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int FolderHandle::MakeScratch(const std::string& target, std::string& name, mode_t mode) const {
    // A name taken (by a program that drew the same, or by what another user planted) is only a
    // reason to draw another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ScratchNameFor(Shown(target)).filename().string();
        const int fd = MakeNew(name, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) RaiseFileAccessError(Shown(target), errno);
    }
    RaiseFileAccessError(Shown(target), EEXIST);
}

std::string FolderHandle::ReadBytes(const std::string& name) const {
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) Raise(err::FileNotFound);
        // A link (not followed here), a socket: no file of the program's.
        if (error == ELOOP || error == ENXIO) RaiseNotRegular(Shown(name));
        RaiseFileAccessError(Shown(name), error);
    }
    return ReadOpenFile(fd, Shown(name));
}

void FolderHandle::Rename(const std::string& from, const std::string& to) const {
    if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) RaiseFileAccessError(Shown(to), errno);
}

bool FolderHandle::Remove(const std::string& name) const {
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool FolderHandle::Has(const std::string& name) const {
    struct stat st {};
    return sys::Fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string FolderHandle::NameIgnoringCase(const std::string& name) const {
    if (Has(name)) return name;
    const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return name;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return name;
    }
    const std::string wanted = UCase(name);
    std::string found = name;
    while (const dirent* entry = ::readdir(dir)) {
        if (UCase(entry->d_name) == wanted) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool FolderHandle::IsSameFile(const std::string& name, const fs::path& file) const {
    struct stat mine {}, other {};
    return ::fstatat(fd_, name.c_str(), &mine, AT_SYMLINK_NOFOLLOW) == 0 && ::stat(file.c_str(), &other) == 0 &&
           mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

namespace {

// What is at `name` in the folder open as `folder` (AT_FDCWD: at the path `name`), a link not
// followed, against the file open as `fd`, as FolderHandle::Compare says it. A path on which a
// folder has become a file leads to nothing.
int CompareIn(int folder, const char* name, int fd) {
    struct stat held {}, there {};
    if (sys::Fstat(fd, &held) != 0) return errno;
    if (sys::Fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOTDIR ? ENOENT : errno;
    return held.st_dev == there.st_dev && held.st_ino == there.st_ino ? 0 : EEXIST;
}

}  // namespace

bool IsStillIn(int folder, const std::string& name, int fd) {
    return CompareIn(folder, name.c_str(), fd) == 0;
}

bool FolderHandle::Holds(const std::string& name, int fd) const {
    return Compare(name, fd) == 0;
}

int FolderHandle::Compare(const std::string& name, int fd) const {
    return CompareIn(fd_, name.c_str(), fd);
}

void FolderHandle::RemoveIfHolds(const std::string& name, int fd) const {
    if (Holds(name, fd)) Remove(name);
}

bool FolderHandle::OthersMayWrite() const {
    FolderStatus status{};
    if (ReadFolderStatus(fd_, status) != 0 || status.owner != ::geteuid()) return true;
    // Any group counts, the user's private group too.
    const FolderWriters writers = WritersOf(status);
    return writers.everyone || !writers.groups.empty() || !writers.users.empty();
}

int RemoveScratchFilesOfEndedPrograms(const fs::path& folder) {
    // NAME.~PID-TAG-RANDOM.partial, as ScratchNameFor makes them (and NAME.~PID-TAG-N.partial, as
    // it made them before: a counter in place of the random part).
    static const std::regex kScratch(R"(\.~([0-9]{1,10})-([0-9a-f]{8})-[0-9A-Za-z]+\.partial$)");
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(".partial")) continue;
        std::smatch m;
        if (!std::regex_search(name, m, kScratch) || m[2].str() != MachineTag()) continue;
        // Its writer holds its lock while the file is there: a lock taken here is a lock given up
        // by a program that ended. The file is removed while the lock is held, and only when it
        // is still the file locked (a writer that has just made it checks the same and makes
        // another when its file went).
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            IsStillAt(fd, it->path()) && ::unlink(it->path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

fs::path ScratchNameFor(const fs::path& target) {
    // The process number and the machine tag say whose file it is (a clean-up removes only those
    // of its own machine); the random part makes the name one that nobody can foresee.
    char suffix[64];
    const int length = std::snprintf(suffix, sizeof suffix, ".~%ld-%s-%s.partial", ProcessNumber(),
                                     MachineTag().c_str(), RandomNamePart().c_str());
    const fs::path folder = target.parent_path();
    const std::size_t limit = NameLimitOf(folder);
    const std::size_t room = limit > static_cast<std::size_t>(length) ? limit - length : 0;
    std::string name = target.filename().string();
    if (name.size() > room) {
        // The ending makes the name unique; of the target's name the start is kept, cut between
        // two characters.
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return folder / (name + suffix);
}

namespace {
std::atomic<std::chrono::milliseconds::rep> folderLockWaitForTesting{0};
}  // namespace

void SetFolderLockWaitForTesting(std::chrono::milliseconds wait) { folderLockWaitForTesting = wait.count(); }

FolderLock::FolderLock(const fs::path& folder, Retry retry) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) Wait(folder, retry);
}

FolderLock::FolderLock(const FolderHandle& folder, Retry retry) {
    // A description of its own: the lock goes with it when it is closed.
    fd_ = sys::Openat(folder.fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) Wait(folder.path(), retry);
}

void FolderLock::Wait(const fs::path& folder, Retry retry) {
    using Clock = std::chrono::steady_clock;
    const std::chrono::milliseconds testing{folderLockWaitForTesting.load()};
    const std::chrono::milliseconds wait = testing.count() > 0 ? testing : kFolderLockWait;
    const Clock::time_point deadline = Clock::now() + wait;
    // Asked again and again rather than waited for in the system: a program stopped while it holds
    // the lock would otherwise hold this one for as long as it stays stopped.
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (sys::Flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            // A file system that keeps no locks: nothing to hold.
            ::close(fd_);
            fd_ = -1;
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
    ::close(fd_);
    fd_ = -1;
    const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(wait).count();
    char waited[32];
    std::snprintf(waited, sizeof waited, "%g", seconds);
    std::error_code ec;
    const std::string where = folder.empty() ? fs::current_path(ec).string() : folder.string();
    // A printout written to a file is printed again, not saved: the user asks for it from Print.
    const char* again = retry == Retry::Print ? "print again" : "save again";
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (another program is saving in " +
                                   where + " and has not finished after " + waited +
                                   (seconds == 1 ? " second" : " seconds") + "; " + again + " when it has)");
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

StagingHook stagingHook;

void AtStagingMoment(StagingMoment moment, const FolderHandle& folder, const std::string& scratch) {
    if (stagingHook) stagingHook(moment, folder.Shown(scratch));
}

// What the system reported of a file: "No space left on device: /opt/tmm/DATA.RTF".
std::string SystemSaid(const fs::path& path, int systemError) {
    const std::string what =
        systemError != 0 ? std::generic_category().message(systemError) : std::string("the write failed");
    return what + ": " + path.string();
}

// The file at a save's name is no longer the file it wrote: said with the target the user chose,
// who knows nothing of the scratch name.
std::string NotTheFileWritten(const fs::path& target, bool replaced) {
    return target.string() + " was " + (replaced ? "replaced" : "removed") +
           " by another program while it was saved";
}

// Why what was found at a save's name (FolderHandle::Compare) is not the file it wrote, in words
// naming the target: another program removed or replaced it, or the system could not tell and
// what it reported is said. Empty when it is the file written.
std::string NotTheFileWrittenWhy(int compared, const fs::path& target) {
    if (compared == 0) return {};
    if (compared == ENOENT || compared == EEXIST) return NotTheFileWritten(target, compared == EEXIST);
    return SystemSaid(target, compared);
}

[[noreturn]] void RaisePathFileAccess(const std::string& why) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (" + why + ")");
}

[[noreturn]] void RaiseNotTheFileWritten(const fs::path& target, bool replaced) {
    RaisePathFileAccess(NotTheFileWritten(target, replaced));
}

// Whether another user may have changed what the path of `target`, in the folder held as
// `folder`, leads to: that user may write to the folder, or move it, or change a folder or a
// link on the way to it (the rule a working folder's base is held to). Where that cannot be read,
// another user may.
bool OthersMayChangeWhereItLeads(const FolderHandle& folder, const fs::path& target) {
    std::string why;
    const fs::path path = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    return folder.OthersMayWrite() || !NoOneElseCanMoveIn(path, why);
}

// A descriptor closed when it goes, unless it is let go.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

[[noreturn]] void RaiseReadOnly(const fs::path& target) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (" + target.string() + " is read-only)");
}

// What the link open as `link` (O_PATH, not followed) holds; `chosen` names the save in errors.
fs::path LinkText(int link, const fs::path& chosen) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
        if (n < 0) RaiseFileAccessError(chosen, errno);
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        if (text.size() >= 65536) RaiseFileAccessError(chosen, ENAMETOOLONG);
        text.resize(text.size() * 2);
    }
}

// Whether a link on the way to a save's folder, of status `link`, lying in the folder open as
// `folder`, is followed: the user's own and the system's are; another user's only where no third
// party can have put it there, that is where it is the folder's owner's and no one else may
// write to the folder (WhoElseCanMoveIn, the owner's own group counting as shared).
bool FollowedOnTheWay(int folder, const struct stat& link) {
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
    FolderStatus status{};
    return ReadFolderStatus(folder, status) == 0 && status.owner == link.st_uid &&
           WhoElseCanMoveIn(status, link.st_uid, static_cast<gid_t>(-1)).empty();
}

[[noreturn]] void RaiseFolderNotReached(const fs::path& target, int error) {
    if (error == ENOENT || error == ENOTDIR) Raise(err::PathNotFound);
    RaiseFileAccessError(target, error);
}

// The folder `folder` (a path from the folder open as `from`, AT_FDCWD: the current one, or from
// the root) of the file `target`, held open and named by target's folder: its files are made,
// checked and renamed in that very folder. It is reached one name at a time, each opened in the
// folder held before it without following it: a link on the way is judged (FollowedOnTheWay) and
// read through the descriptor judged, so no name is looked up again after its check. `links`
// counts the links followed in the whole save (40 at most). Error 76 when there is no such
// folder; 75 naming `chosen` when it leads through a link of another user's.
std::shared_ptr<const FolderHandle> ReachFolder(const fs::path& chosen, int from, const fs::path& folder,
                                                const fs::path& target, int& links) {
    constexpr int kFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
    const bool fromTheRoot = folder.is_absolute();
    Descriptor at(sys::Openat(fromTheRoot ? AT_FDCWD : from, fromTheRoot ? "/" : ".", kFolder));
    if (at.get() < 0) RaiseFolderNotReached(target, errno);
    NamesToLookUp names;
    names.Push(folder);
    while (!names.Empty()) {
        const std::string name = names.Next();
        if (name.empty() || name == ".") continue;
        // ".." of a folder held is its real parent, whatever link led to it.
        Descriptor next(sys::Openat(at.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) RaiseFolderNotReached(target, errno);
        struct stat st {};
        if (sys::Fstat(next.get(), &st) != 0) RaiseFileAccessError(target, errno);
        if (S_ISDIR(st.st_mode)) {
            at.reset(next.release());
            continue;
        }
        if (!S_ISLNK(st.st_mode)) RaiseFolderNotReached(target, ENOTDIR);
        if (!FollowedOnTheWay(at.get(), st))
            RaisePathFileAccess(chosen.string() + " leads through a link of another user's");
        if (++links > 40) RaiseFileAccessError(chosen, ELOOP);
        const fs::path text = LinkText(next.get(), chosen);
        if (text.is_absolute()) {
            at.reset(sys::Openat(AT_FDCWD, "/", kFolder));
            if (at.get() < 0) RaiseFolderNotReached(target, errno);
        }
        names.Push(text);
    }
    return std::make_shared<const FolderHandle>(at.get(), target.parent_path());
}

// The regular file `name` of the folder open as `folder` that a save to `target` goes over, open
// for writing (a link there is never followed), and its status; none (-1) when nothing of that name
// is there or it is no regular file. Raises error 75 when the user may not write to it: "is
// read-only", judged by its mode and ACL (UserMayWrite), and the file is left as it is.
Descriptor OpenFileSavedOver(int folder, const std::string& name, const fs::path& target, struct stat& st) {
    if (sys::Fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return Descriptor();
        RaiseFileAccessError(target, errno);
    }
    if (!S_ISREG(st.st_mode)) return Descriptor();
    // Open for reading as well where the user may read it: a write in place that fails puts back
    // what the file held, read through this descriptor.
    const auto open = [&](int access) {
        return sys::Openat(folder, name.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    };
    int fd = open(O_RDWR);
    if (fd < 0 && errno == EACCES) fd = open(O_WRONLY);
    Descriptor old(fd);
    if (old.get() < 0) {
        const int error = errno;
        if (error == EACCES) RaiseReadOnly(target);
        // Taken away, or a link put there, since it was looked at.
        if (error == ENOENT || error == ELOOP) RaiseNotTheFileWritten(target, error == ELOOP);
        RaiseFileAccessError(target, error);
    }
    struct stat opened {};
    if (sys::Fstat(old.get(), &opened) != 0) RaiseFileAccessError(target, errno);
    if (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino || !S_ISREG(opened.st_mode))
        RaiseNotTheFileWritten(target, true);
    st = opened;
    FolderStatus status{};
    if (ReadFolderStatus(old.get(), status) == 0 && !UserMayWrite(status)) RaiseReadOnly(target);
    const int flags = sys::Fcntl(old.get(), F_GETFL);
    if (flags < 0 || sys::Fcntl(old.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) RaiseFileAccessError(target, errno);
    return old;
}

// The names of the extended attributes of the file open as `fd`, its ACL among them (none where
// the file system keeps none); false when they cannot be read.
bool AttributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::string list;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = sys::Flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = sys::Flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // added to meanwhile
        if (got < 0) return false;
        list.resize(static_cast<std::size_t>(got));
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = std::min(list.find('\0', at), list.size());
            if (end > at) names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return true;
    }
    return false;
}

// The value of the extended attribute `name` of the file open as `fd`; false when it has none or
// it cannot be read.
bool AttributeOf(int fd, const std::string& name, std::string& value) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = sys::Fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = sys::Fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

// Gives the scratch file open as `made` the access of the file it replaces, open as `old` with the
// status `st`: its group, its extended attributes (its ACL: with one, the mode's group bits are the
// ACL's mask and not what the group may do) and none besides (not the ACL a new file takes from its
// folder's default), then its permission bits. Done before a byte is written to it, on a file made
// open to its owner alone. False when one of them cannot be given (a group the user is not in, an
// attribute the user may not set or remove, a file system that keeps none): a new file would not
// be the file it replaces.
bool TakeOverAccess(int old, const struct stat& st, int made) {
    struct stat now {};
    if (sys::Fstat(made, &now) != 0) return false;
    if (now.st_gid != st.st_gid && sys::Fchown(made, static_cast<uid_t>(-1), st.st_gid) != 0) return false;
    std::vector<std::string> kept, inherited;
    if (!AttributeNames(old, kept) || !AttributeNames(made, inherited)) return false;
    for (const std::string& name : inherited)
        if (std::find(kept.begin(), kept.end(), name) == kept.end() && sys::Fremovexattr(made, name.c_str()) != 0)
            return false;
    for (const std::string& name : kept) {
        std::string value, has;
        if (!AttributeOf(old, name, value)) return false;
        if (AttributeOf(made, name, has) && has == value) continue;
        if (sys::Fsetxattr(made, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    // Setgid too: where the user is not in the group the system leaves it off, as it takes it off
    // when that user writes the file itself.
    return sys::Fchmod(made, st.st_mode & 07777) == 0;
}

// Gives the file open as `fd` back the setgid bit of `bits` where writing it took the bit off, as
// the system does for a file its group may run: the bit stays where the system lets the user set it.
void KeepSetgid(int fd, mode_t bits) {
    struct stat st {};
    if ((bits & S_ISGID) != 0 && ::fstat(fd, &st) == 0 && (st.st_mode & S_ISGID) == 0)
        sys::Fchmod(fd, (st.st_mode & 07777) | S_ISGID);
}

using ReadCall = ssize_t (*)(int, void*, std::size_t, off_t);
using WriteCall = ssize_t (*)(int, const void*, std::size_t, off_t);

// Copies `from`, from its start, to the start of `to`: `size` bytes, or all it holds when `size` is
// negative. `copied` counts the bytes that reached `to`, a failed copy's too. Returns 0, or the
// system's error number (EIO for a file that ends early).
int Copy(int from, int to, off_t size, ReadCall read, WriteCall write, off_t& copied) {
    copied = 0;
    std::vector<char> buffer(64 * 1024);
    while (size < 0 || copied < size) {
        const std::size_t wanted =
            size < 0 ? buffer.size() : static_cast<std::size_t>(std::min<off_t>(size - copied, buffer.size()));
        const ssize_t got = read(from, buffer.data(), wanted, copied);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return size < 0 ? 0 : EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = write(to, buffer.data() + put, static_cast<std::size_t>(got - put), copied);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : EIO;
            put += n;
            copied += n;
        }
    }
    return 0;
}

// Puts back over the file open as `file` the `keptSize` bytes it held, kept in `kept`; the write
// that failed reached `reached` bytes into it and took room for `room`. The file is cut back first:
// room taken and bytes written past its old end go, which on a full disk is the room to write back
// into. False when it could not be done: the file then holds part of the new document.
bool PutBack(int file, int kept, off_t keptSize, off_t reached, off_t room) {
    bool cut = true;
    if (std::max(reached, room) > keptSize && sys::Ftruncate(file, keptSize) != 0)
        cut = reached <= keptSize;  // only room taken is left past its end
    off_t copied = 0;
    return Copy(kept, file, keptSize, ::pread, sys::Pwrite, copied) == 0 && cut;
}

// Writes the document held in `document` over the file open as `file` (named `target`): room for
// the whole of it is taken first where the file system can (a full disk then fails before a byte is
// written), and the file is cut to the document's length once all of it is written; then
// `stillThere` says whether the path still leads to it, as FolderHandle::Compare does. What the
// file held is read first, through the same descriptor, and put back when the write fails once it
// has begun, or the path no longer leads to it. Returns what went wrong in words and what the file
// holds then ("...; the file is as it was"), or nothing.
std::string WriteOver(int file, int document, const fs::path& target, const std::function<int()>& stillThere) {
    const auto failed = [&](int error, bool asItWas) {
        return SystemSaid(target, error) +
               (asItWas ? "; the file is as it was" : "; the file now holds part of the new document");
    };
    struct stat st {};
    if (::fstat(document, &st) != 0) return failed(errno, true);
    const off_t size = st.st_size;
    // A file the user may write and not read is written without a copy to put back.
    const int access = ::fcntl(file, F_GETFL);
    const bool readable = access >= 0 && (access & O_ACCMODE) == O_RDWR;
    Descriptor kept(readable ? ::memfd_create("tmm-kept", MFD_CLOEXEC) : -1);
    off_t keptSize = 0;
    if (readable) {
        if (kept.get() < 0) return failed(errno, true);
        if (const int error = Copy(file, kept.get(), -1, sys::Pread, ::pwrite, keptSize); error != 0)
            return failed(error, true);
    }
    if (size > 0 && sys::Fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        return failed(errno, true);
    off_t written = 0;
    int error = Copy(document, file, size, ::pread, sys::Pwrite, written);
    if (error == 0 && sys::Ftruncate(file, size) != 0) error = errno;
    if (error == 0) {
        error = stillThere();
        if (error == 0) return {};
    } else if (written == 0) {
        return failed(error, true);
    }
    const bool putBack = readable && PutBack(file, kept.get(), keptSize, written, size);
    // The file at the path is another's: the words are of it.
    if (error == ENOENT || error == EEXIST) return NotTheFileWritten(target, error == EEXIST);
    return failed(error, putBack);
}

// Takes the lock of the scratch file `name` just made as `fd`, and says whether it is still there
// as FolderHandle::Compare does; EWOULDBLOCK when a clean-up holds it (a clean-up holds a file
// only to remove it, and is never waited for). Where the file system keeps no locks, 0: as good as
// it gets there. Any other failure of the lock (a failing disk) is the system's error number: a
// file left unlocked would be taken for one a killed program left, and removed mid-save.
int LockWhileStillThere(const FolderHandle& folder, const std::string& name, int fd) {
    int r;
    do {
        r = sys::Flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int error = errno;
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return 0;
        return error;
    }
    return folder.Compare(name, fd);
}

// Makes the scratch file of `target` new (never what is at the name already), with the bits
// `mode` less the umask, and locks it: a scratch file whose lock is free is one a killed program
// left, which a clean-up removes. A file a clean-up took meanwhile is made again. Returns it open
// and sets `name`. Raises error 75 naming the target when the system cannot lock the file made or
// tell whether it is still there, and the file made goes again.
int MakeLockedScratch(const FolderHandle& folder, const fs::path& target, mode_t mode, std::string& name) {
    int found = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = folder.MakeScratch(target.filename().string(), name, mode);
        found = LockWhileStillThere(folder, name, fd);
        if (found == 0) return fd;
        if (found != EWOULDBLOCK && found != ENOENT && found != EEXIST) {
            folder.RemoveIfHolds(name, fd);
            ::close(fd);
            RaiseFileAccessError(target, found);
        }
        ::close(fd);
    }
    // Every file made was taken away before it could be locked: not a clean-up's doing.
    RaisePathFileAccess(NotTheFileWritten(target, found == EEXIST));
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

}  // namespace

StagingHook SetStagingHookForTesting(StagingHook hook) { return std::exchange(stagingHook, std::move(hook)); }

StagedFiles::~StagedFiles() {
    for (const Entry& e : entries_) {
        // Only the file this save made: what another program put at its name is left alone.
        if (e.road == Road::Rename && !e.scratch.empty()) e.folder->RemoveIfHolds(e.scratch, e.scratchFile);
        Close(e);
    }
}

void StagedFiles::Close(const Entry& e) {
    for (const int fd : {e.scratchFile, e.document, e.file})
        if (fd >= 0) ::close(fd);
}

int StagedFiles::StageForWriting(const fs::path& chosen) {
    fs::path target;
    const std::shared_ptr<const FolderHandle> folder = FileTheUsersLinksLeadTo(chosen, target);
    // What a save killed before its rename left here, whatever folder the user saved into.
    RemoveScratchFilesOfEndedPrograms(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    struct stat st {};
    Descriptor old = OpenFileSavedOver(folder->fd_, target.filename().string(), target, st);
    // The road: a new file where it can be the file it replaces (nothing is there, or a file of the
    // user's own with no other name, whose access it can be given); else the file itself, written
    // over (another user's, one of several names, one whose group or attributes the user cannot give).
    const bool newFileMayStandIn = old.get() < 0 || (st.st_uid == ::geteuid() && st.st_nlink == 1);
    if (newFileMayStandIn) {
        const int writing = StageNewFile(target, folder, old.get(), st);
        if (writing >= 0) return writing;
    }
    return StageWriteInPlace(target, folder, old.release());
}

int StagedFiles::StageNewFile(const fs::path& target, const std::shared_ptr<const FolderHandle>& folder, int old,
                              const struct stat& st) {
    // A file that replaces another is made open to its owner alone, and given that file's access
    // before anything is written: nobody opens it meanwhile who could not open the file it replaces.
    std::string name;
    const int fd = MakeLockedScratch(*folder, target, old < 0 ? 0666 : st.st_mode & S_IRWXU, name);
    entries_.push_back({.road = Road::Rename,
                        .target = target,
                        .folder = folder,
                        .scratch = name,
                        .scratchFile = fd,
                        .bits = old < 0 ? mode_t{0} : st.st_mode});
    if (old >= 0 && !TakeOverAccess(old, st, fd)) {
        folder->RemoveIfHolds(name, fd);
        Close(entries_.back());
        entries_.pop_back();
        return -1;
    }
    AtStagingMoment(StagingMoment::Made, *folder, name);
    // The writer's own descriptor of the same open file: closing it keeps the lock.
    const int writing = sys::Fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (writing < 0) RaiseFileAccessError(target, errno);
    return writing;
}

int StagedFiles::StageWriteInPlace(const fs::path& target, const std::shared_ptr<const FolderHandle>& folder,
                                   int file) {
    Descriptor held(file);
    const int document = ::memfd_create("tmm-document", MFD_CLOEXEC);
    if (document < 0) RaiseFileAccessError(target, errno);
    entries_.push_back({.road = Road::WriteInPlace,
                        .target = target,
                        .folder = folder,
                        .document = document,
                        .file = held.release()});
    const int writing = sys::Fcntl(document, F_DUPFD_CLOEXEC, 0);
    if (writing < 0) RaiseFileAccessError(target, errno);
    return writing;
}

std::shared_ptr<const FolderHandle> StagedFiles::FolderOf(const fs::path& target) const {
    // The files of one folder share its handle: they are locked and renamed there together.
    for (const Entry& e : entries_)
        if (e.target.parent_path() == target.parent_path()) return e.folder;
    return nullptr;
}

// Where a save to `chosen` goes. A link of the user's own there is a name the user gave the file it
// leads to: that file is saved, through the same checks (and through further links of the user's).
// A link of another user's is no name of the user's choosing: it is replaced by the file saved, as
// nothing there would be. Where another user may write to a link's folder, that user may put a link
// of theirs at its name at any moment: so each link is opened in its folder held open, without
// following it, and that descriptor is judged and read; the next name is judged in the folder
// its link leads to, held open in turn, and the last one is saved in it. Each folder is reached one
// name at a time (ReachFolder): a link on the way is followed only where no third party can have
// put it there.
std::shared_ptr<const FolderHandle> StagedFiles::FileTheUsersLinksLeadTo(const fs::path& chosen,
                                                                        fs::path& target) const {
    target = chosen;
    int links = 0;
    std::shared_ptr<const FolderHandle> folder = FolderOf(chosen);
    if (!folder) folder = ReachFolder(chosen, AT_FDCWD, chosen.parent_path(), chosen, links);
    for (;;) {
        const std::string name = target.filename().string();
        const Descriptor link(sys::Openat(folder->fd_, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (link.get() < 0 && errno == ENOENT) return folder;
        if (link.get() < 0) RaiseFileAccessError(target, errno);
        struct stat st {};
        if (sys::Fstat(link.get(), &st) != 0) RaiseFileAccessError(target, errno);
        if (!S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()) return folder;
        if (++links > 40) RaiseFileAccessError(chosen, ELOOP);
        AtStagingMoment(StagingMoment::LinkJudged, *folder, name);
        const fs::path to = LinkText(link.get(), chosen);
        if (!to.has_filename()) RaiseFileAccessError(chosen, EISDIR);
        // A link's text leads from the folder it lies in, or from the root.
        target = to.is_absolute() ? to : target.parent_path() / to;
        std::shared_ptr<const FolderHandle> next = FolderOf(target);
        folder = next ? next : ReachFolder(chosen, folder->fd_, to.parent_path(), target, links);
    }
}

void StagedFiles::PutInPlace(Retry retry) {
    for (const Entry& e : entries_)
        if (e.road == Road::Rename) AtStagingMoment(StagingMoment::Written, *e.folder, e.scratch);
    const std::vector<std::unique_ptr<FolderLock>> locks = LockFolders(retry);
    for (const Entry& e : entries_) CheckReadyToPutInPlace(e);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const std::string failure = e.road == Road::Rename ? RenameOntoTarget(e) : WriteOverInPlace(e);
        if (!failure.empty()) RaiseNotPutInPlace(i, failure);
    }
    for (const Entry& e : entries_) Close(e);
    entries_.clear();
}

std::vector<std::unique_ptr<FolderLock>> StagedFiles::LockFolders(Retry retry) const {
    std::vector<const Entry*> folders;
    for (const Entry& e : entries_) folders.push_back(&e);
    std::sort(folders.begin(), folders.end(),
              [](const Entry* a, const Entry* b) { return a->target.parent_path() < b->target.parent_path(); });
    folders.erase(std::unique(folders.begin(), folders.end(),
                              [](const Entry* a, const Entry* b) { return a->folder == b->folder; }),
                  folders.end());
    // Taken in one order, so that two programs never each hold one the other waits for.
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const Entry* e : folders) locks.push_back(std::make_unique<FolderLock>(*e->folder, retry));
    return locks;
}

void StagedFiles::CheckReadyToPutInPlace(const Entry& e) {
    const bool inPlace = e.road == Road::WriteInPlace;
    const std::string name = inPlace ? e.target.filename().string() : e.scratch;
    const int written = inPlace ? e.file : e.scratchFile;
    if (const std::string why = NotTheFileWrittenWhy(e.folder->Compare(name, written), e.target); !why.empty())
        RaisePathFileAccess(why);
    if (inPlace) return;
    // A folder (or a link to one) at the target is no file to replace.
    struct stat st {};
    if (sys::Fstatat(e.folder->fd_, e.target.filename().c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode))
        RaiseFileAccessError(e.target, EISDIR);
}

std::string StagedFiles::RenameOntoTarget(Entry& e) {
    // Checked again: files before it in the set have been renamed since the first check.
    if (std::string why = NotTheFileWrittenWhy(e.folder->Compare(e.scratch, e.scratchFile), e.target); !why.empty())
        return why;
    // Where another user may rename into the folder, what the rename carries to the target may be
    // what that user put at the scratch name after the check, or the target may take another file
    // after it; where that user may move the folder, or change a folder or a link on the way to it,
    // the path the user chose may lead to another folder then, and another file. Judged as the
    // path stands before the rename.
    const bool othersMayChange = OthersMayChangeWhereItLeads(*e.folder, e.target);
    KeepSetgid(e.scratchFile, e.bits);
    AtStagingMoment(StagingMoment::AtRename, *e.folder, e.scratch);
    const std::string name = e.target.filename().string();
    if (sys::Renameat(e.folder->fd_, e.scratch.c_str(), e.folder->fd_, name.c_str()) != 0) {
        const int error = errno;
        // Taken away from its name since the check: no system's reason, but another program's act.
        const int found = e.folder->Compare(e.scratch, e.scratchFile);
        if (found == ENOENT || found == EEXIST) return NotTheFileWritten(e.target, found == EEXIST);
        return SystemSaid(e.target, error);
    }
    e.scratch.clear();
    if (!othersMayChange) return {};
    return NotTheFileWrittenWhy(CompareIn(AT_FDCWD, e.target.c_str(), e.scratchFile), e.target);
}

std::string StagedFiles::WriteOverInPlace(const Entry& e) {
    const std::string name = e.target.filename().string();
    AtStagingMoment(StagingMoment::AtWriteOver, *e.folder, name);
    // Checked again: files before it in the set have been put in place since the first check.
    if (std::string why = NotTheFileWrittenWhy(e.folder->Compare(name, e.file), e.target); !why.empty()) return why;
    // As for a rename (RenameOntoTarget): where another user may change where the path leads, the
    // file written over is checked to be still the one the path leads to.
    const bool othersMayChange = OthersMayChangeWhereItLeads(*e.folder, e.target);
    const auto stillThere = [&] { return othersMayChange ? CompareIn(AT_FDCWD, e.target.c_str(), e.file) : 0; };
    struct stat before {};
    const mode_t bits = ::fstat(e.file, &before) == 0 ? before.st_mode : 0;
    const std::string failure = WriteOver(e.file, e.document, e.target, stillThere);
    // Written or put back, the file keeps the bit.
    KeepSetgid(e.file, bits);
    return failure;
}

void StagedFiles::RaiseNotPutInPlace(std::size_t failed, const std::string& why) const {
    const std::string description = ErrorDescription(err::PathFileAccess) + " (" + why;
    if (failed == 0) Raise(err::PathFileAccess, description + ")");
    // The files before it are in place: named, by their names where they share its folder.
    const fs::path folder = entries_[failed].target.parent_path();
    std::vector<std::string> saved, notSaved;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const fs::path& target = entries_[i].target;
        const std::string named = target.parent_path() == folder ? target.filename().string() : target.string();
        (i < failed ? saved : notSaved).push_back(named);
    }
    const auto was = [](const std::vector<std::string>& names) { return names.size() == 1 ? " was" : " were"; };
    throw SavedInPart(err::PathFileAccess, description + "; " + Listed(saved) + was(saved) + " saved, " +
                                               Listed(notSaved) + was(notSaved) + " not)");
}

void RaiseFileAccessError(const fs::path& path, int systemError) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (" + SystemSaid(path, systemError) + ")");
}

}  // namespace tmm::rt
