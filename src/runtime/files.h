#pragma once
// Numbered files: the sequential text files the program opens by number for one procedure.
// Text is written in code page 1252 with CR LF line ends; lines read come back as UTF-8 without
// their line end. Errors are run-time errors with the numbers the program's handlers test
// (52 bad number, 53 not found, 54 wrong mode, 55 already open, 58 exists, 62 past end, 76 path).
// A file read that begins with the UTF-8 byte-order mark is read as UTF-8, one that begins with a
// UTF-16 byte-order mark (either byte order) as UTF-16; the marks at its start are no text. Only
// regular files are opened: a FIFO, a device or a socket is refused by its name with error 75,
// never waited on.
// A file larger than any the program reads (kLargestFileRead) is refused by its name with error 75
// before its memory is asked for.
// A write that does not reach the file (a full disk, a file-size limit, a read-only folder) is
// error 75, whose description also gives what the system reported and the file's path.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <sys/stat.h>
#include <sys/types.h>

#include "runtime/errors.h"

namespace tmm::rt {

// One value of a Write statement: text is written in quotes, numbers as general number text.
using WriteValue = std::variant<std::string, double, float, std::int16_t, std::int32_t>;

class Files {
public:
    Files();
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Opens the file at `path` for input: it is read whole, through the checks of ReadFileBytes.
    void OpenInput(int number, const std::filesystem::path& path);
    // Opens for output the file open as `fd`, which is the file's from now on (closed with it, or
    // here when it cannot be opened); `shownAs` names it in errors. A file is written only through
    // a descriptor: the program's files are made by their savers (StagedFiles, FolderHandle), never
    // opened again by a name that may lead elsewhere meanwhile. A descriptor open for appending
    // is added to; its file's size is then not held against what was written.
    void OpenOutput(int number, int fd, const std::filesystem::path& shownAs);
    // Closes the file; closing a number that is not open does nothing. An output file is written
    // out first: when not every byte reached the file, error 75 is raised (the number is closed
    // all the same), unless a write to it has already raised that error.
    void Close(int number);
    // Closes the file without checking its output: for cleaning up after a failure.
    void Discard(int number);
    // Closes every file without checking, as Discard does.
    void CloseAll();
    bool IsOpen(int number) const;
    // Open for output (appending or not).
    bool IsOutput(int number) const;
    int OpenCount() const;
    int FreeFile() const;  // the lowest number not in use
    std::filesystem::path PathOf(int number) const;

    // --- Output (Print #) ---
    // Writes text and leaves the line open.
    void Print(int number, std::string_view text);
    // Writes a number as a number: its plain text followed by one blank.
    void PrintNumber(int number, double value);
    void PrintNumber(int number, float value);
    void PrintNumber(int number, std::int16_t value);
    // Moves to the start of the next print zone (zones are 14 columns wide).
    void NextZone(int number);
    // Ends the current line (CR LF).
    void EndLine(int number);
    // Writes text and ends the line.
    void PrintLine(int number, std::string_view text = {});
    // Write #: values separated by commas, text in quotes, then CR LF.
    void Write(int number, const std::vector<WriteValue>& values);
    // From now on every byte written to the output file is also appended to `copy`, as it goes
    // to the file (code page 1252); nullptr stops the copying. The copy must outlive the file's
    // use of it.
    void CopyOutput(int number, std::string* copy);
    // Writes bytes as they stand, nothing converted.
    void PutBytes(int number, std::string_view bytes);
    // Writes the UTF-8 byte-order mark and from then on the text as UTF-8, so that characters
    // code page 1252 cannot hold are kept; for a file that holds such characters, before its
    // first write.
    void WriteAsUtf8(int number);

    // --- Input ---
    // Line Input #: the next line without its line end. Past the end raises error 62.
    std::string LineInput(int number);
    // Input #: the next comma-separated field, read across lines; quotes removed, blanks around
    // an unquoted field trimmed. Past the end raises error 62.
    std::string InputField(int number);
    // Input # into a number: the next field's leading number.
    double InputNumber(int number);
    // Input(count, #n): the next `count` characters as they stand, line ends included. Past the
    // end raises error 62.
    std::string Input(int number, long count);
    bool Eof(int number) const;
    // The unread rest of the file as Input would give it (line ends included, nothing converted
    // further), for a reader that takes the text apart itself; the file is then at its end.
    std::string InputRest(int number);

    // --- File system ---
    static void Rename(const std::filesystem::path& from, const std::filesystem::path& to);  // 53, 58
    static void Kill(const std::filesystem::path& path);                                      // 53
    static bool Exists(const std::filesystem::path& path);

private:
    enum class OpenMode { Input, Output, Append };
    struct Handle;
    Handle& Get(int number, OpenMode required) const;
    void AddOutput(int number, std::unique_ptr<Handle> h);
    void AddInput(int number, std::unique_ptr<Handle> h, std::string bytes);
    std::map<int, std::unique_ptr<Handle>> open_;
    // Output buffers of closed files, kept for the next output file: a program that writes the
    // same files over and over does not ask the system for their memory each time.
    std::vector<std::string> spareBuffers_;
};

// The one place where output bytes are handed to the system: returns how many bytes the system
// reports written. A test replaces it to stand in for a system that reports a short write done.
using OutputWriter = std::size_t (*)(std::FILE* file, const char* bytes, std::size_t count);
// Sets the writer used from now on (nullptr: the system's) and returns the one used before.
OutputWriter SetOutputWriter(OutputWriter writer);

// The largest file the program reads: its tables, settings, logs and documents are all far below.
inline constexpr std::uintmax_t kLargestFileRead = 64u * 1024u * 1024u;

// The bytes of a whole file, as they stand, through the same checks as Files::OpenInput: 53
// when it is not there (or is a folder), 76 when its folder is not, 75 naming the file and the
// reason when it is no regular file, is too large, or cannot be opened or read (a link that leads
// round in a circle, no permission). Never waits on the file.
std::string ReadFileBytes(const std::filesystem::path& path);

// What the user is asked to do again when a folder's lock is not given up in time (FolderLock):
// save the document again, or print it again (a printout written to a file).
enum class Retry { Save, Print };

// A name beside `target` under which it is written before it is complete ("DATA.RTF" ->
// "DATA.RTF.~1234-5f3a9c1e-Xq3b0Z.partial": the process number, the machine tag and six letters
// and digits drawn at random as mkostemp draws them). Another user who may write to the folder
// cannot foresee the name, so what is planted at names beside a target hardly ever stands in a
// save's way; a scratch file is made under such a name only when nothing of that name is there
// (FolderHandle::MakeScratch), and another name is drawn otherwise. The name keeps within the
// folder's limit on the length of a name: of a long target name only as much is kept as leaves
// room for the ending, so every name that can be saved can also be written under its scratch name.
std::filesystem::path ScratchNameFor(const std::filesystem::path& target);

// Eight hex digits that stand for this machine in the names of scratch files and working folders,
// the same for every program run on it: a folder shared by several machines holds names of each.
const std::string& MachineTag();

// The process number scratch names carry. A test sets another (0: the real one again) to stand
// for a program in a sandbox of its own, whose process numbers repeat those of other programs.
long ProcessNumber();
void SetProcessNumberForTesting(long number);

// Removes the scratch files in `folder` (not its subfolders) that programs of this machine left
// there when they were killed while writing. A program holds a lock on each scratch file of its
// own for as long as the file is there, so a file whose lock is free is known to be left over;
// the process number in its name says nothing (it may be another's in a sandbox, or one that
// cannot be signalled). Scratch files of other machines and every other file are left alone.
// Returns how many were removed.
int RemoveScratchFilesOfEndedPrograms(const std::filesystem::path& folder);
class FolderHandle;
// The same in the folder held open as `folder`, wherever its path leads meanwhile.
int RemoveScratchFilesOfEndedPrograms(const FolderHandle& folder);

// Whether `fd`, open and locked, is still the file at `path` (not removed or replaced meanwhile).
bool IsStillAt(int fd, const std::filesystem::path& path);
// Whether `fd` is still the entry `name` (a link not followed) of the folder open as `folder`.
bool IsStillIn(int folder, const std::string& name, int fd);

// A folder held open by its handle: files in it are made, read, renamed and removed in that very
// folder, wherever it is moved meanwhile, never in what its path has come to lead to. A new file
// is made only under a name that is free (a name taken, by whatever, means another name), and a
// file is read only when it is a regular file, never waited on; links in it are not followed.
// The path names the folder in messages only.
class FolderHandle {
    friend class FolderLock;
    friend class StagedFiles;
    friend int RemoveScratchFilesOfEndedPrograms(const FolderHandle& folder);

public:
    FolderHandle() = default;
    // Opens the folder at `path`: error 76 when there is none.
    explicit FolderHandle(const std::filesystem::path& path);
    // The folder open as `fd` (a copy of the handle is held), known as `path`.
    FolderHandle(int fd, const std::filesystem::path& path);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;

    const std::filesystem::path& path() const { return path_; }
    // How the file `name` in it is named in messages.
    std::filesystem::path Shown(const std::string& name) const { return path_ / name; }

    // Makes the file `name`, new, with the permission bits `mode` less the umask, and returns it
    // open for writing; -1 with errno set when it cannot be made (EEXIST: the name is taken), and
    // then no file of its making is left.
    int MakeNew(const std::string& name, mode_t mode = 0666) const;
    // Makes a new file under a scratch name for `target` (as ScratchNameFor names it), as MakeNew
    // does, drawing another name while one is taken (100 names at most); returns it open for
    // writing and sets `name`. Raises error 75 naming the target when none can be made.
    int MakeScratch(const std::string& target, std::string& name, mode_t mode = 0666) const;
    // The bytes of the file `name`, as ReadFileBytes reads them: 53 when nothing of that name is
    // there, 75 naming it when it is no regular file (a link, a FIFO, a folder) or cannot be read.
    std::string ReadBytes(const std::string& name) const;
    // Renames `from` onto `to`, both in this folder; raises error 75 naming `to`.
    void Rename(const std::string& from, const std::string& to) const;
    // Removes the file `name`; false when it was not removed.
    bool Remove(const std::string& name) const;
    // Whether anything of that name is there (a link counts, whatever it leads to).
    bool Has(const std::string& name) const;
    // The name of what is in it as `name` in any letter case: `name` itself when that is there or
    // nothing is.
    std::string NameIgnoringCase(const std::string& name) const;
    // Whether `file` (or what the links at `file` lead to) is the very file `name` of this folder.
    bool IsSameFile(const std::string& name, const std::filesystem::path& file) const;
    // Whether the file open as `fd` is the file `name` of this folder (not removed or replaced).
    bool Holds(const std::string& name, int fd) const;
    // What is at `name` in it (a link not followed) against the file open as `fd`: 0 when it is that
    // file, ENOENT when nothing is there, EEXIST when another file is; else the error number that
    // kept the system from telling (a failing disk, EIO; no memory, ENOMEM), no other program's doing.
    int Compare(const std::string& name, int fd) const;
    // Removes the file `name` while it is the file open as `fd`, the file made and held: what another
    // program put at its name is left alone.
    void RemoveIfHolds(const std::string& name, int fd) const;
    // Whether a user other than this one may make, rename or remove files in it: it is not the
    // user's own, or a group, another user or all may write to it (by its mode and its ACL).
    bool OthersMayWrite() const;

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// How long a save waits for the lock of its folder before it gives up and says why.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};
// The wait used from now on (a test makes it short; zero: kFolderLockWait again).
void SetFolderLockWaitForTesting(std::chrono::milliseconds wait);

// The longest name (in bytes) a file in `folder` can have; 255 when the system does not say.
std::size_t NameLimitOf(const std::filesystem::path& folder);

// Holds the exclusive lock of a folder while it lives, the lock under which files are put in
// place there (StagedFiles::PutInPlace): whoever holds it sees a set of files put in place
// together as one whole. Where the file system keeps no locks, it holds nothing.
// Another program holds the lock only for the moment its own files are renamed, unless it was
// stopped (a signal, a debugger, a frozen group of processes) just then: the lock is waited for
// kFolderLockWait at most, then error 75 says that another program is saving in the folder and
// that the user saves (or prints, as `retry` says) again when it has finished.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder, Retry retry = Retry::Save);
    // The lock of the very folder `folder` holds open, wherever its path leads meanwhile.
    explicit FolderLock(const FolderHandle& folder, Retry retry = Retry::Save);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    void Wait(const std::filesystem::path& folder, Retry retry);
    int fd_ = -1;
};

// Raises error 75 whose description names what the system reported (its error number, as errno
// gives it) and the file: "Path/File access error (No space left on device: /opt/tmm/DATA.RTF)".
[[noreturn]] void RaiseFileAccessError(const std::filesystem::path& path, int systemError);
// What the system reported of a file, in those words: "No space left on device: /opt/tmm/DATA.RTF".
std::string SystemSaid(const std::filesystem::path& path, int systemError);
// Raises error 75 with `why` after its description: "Path/File access error (<why>)".
[[noreturn]] void RaisePathFileAccess(const std::string& why);

}  // namespace tmm::rt
