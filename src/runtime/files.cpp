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

// What is at `name` in the folder open as `folder`, a link not followed, against the file open as
// `fd`, as FolderHandle::Compare says it. A path on which a folder has become a file leads to
// nothing.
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
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const FolderHandle held(fd, folder);
    ::close(fd);
    return RemoveScratchFilesOfEndedPrograms(held);
}

int RemoveScratchFilesOfEndedPrograms(const FolderHandle& folder) {
    // NAME.~PID-TAG-RANDOM.partial, as ScratchNameFor makes them (and NAME.~PID-TAG-N.partial, as
    // it made them before: a counter in place of the random part).
    static const std::regex kScratch(R"(\.~([0-9]{1,10})-([0-9a-f]{8})-[0-9A-Za-z]+\.partial$)");
    const int listing = ::openat(folder.fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return 0;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return 0;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        std::smatch m;
        if (name.ends_with(".partial") && std::regex_search(name, m, kScratch) && m[2].str() == MachineTag())
            names.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : names) {
        // Its writer holds its lock while the file is there: a lock taken here is a lock given up
        // by a program that ended. The file is removed while the lock is held, and only when it
        // is still the file locked (a writer that has just made it checks the same and makes
        // another when its file went).
        const int fd = ::openat(folder.fd_, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            folder.Holds(name, fd) && ::unlinkat(folder.fd_, name.c_str(), 0) == 0)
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

// What the system reported of a file: "No space left on device: /opt/tmm/DATA.RTF".
std::string SystemSaid(const fs::path& path, int systemError) {
    const std::string what =
        systemError != 0 ? std::generic_category().message(systemError) : std::string("the write failed");
    return what + ": " + path.string();
}

void RaisePathFileAccess(const std::string& why) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (" + why + ")");
}

void RaiseFileAccessError(const fs::path& path, int systemError) {
    Raise(err::PathFileAccess, ErrorDescription(err::PathFileAccess) + " (" + SystemSaid(path, systemError) + ")");
}

}  // namespace tmm::rt
