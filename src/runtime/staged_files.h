#pragma once
// A save: files written whole under scratch names and put in place together, keeping the access of
// the files they go over.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/path_walk.h"

namespace tmm::rt {

// Writes a whole file atomically: the content goes to a scratch file beside the target which is
// then put in place (StagedFiles), written through the scratch file's descriptor only. Raises error
// 75 (or 76 for a missing folder) on failure; `retry` says what to do again when the folder's
// lock is held too long.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Retry retry = Retry::Save);

// Files written whole under scratch names and then put in place together:
//
//   StagedFiles files;
//   const int rtf = files.StageForWriting(folder / "Form.rtf");   // the scratch file, to write
//   const int vlm = files.StageForWriting(folder / "Form.VLM");
//   ...write rtf and vlm completely through these descriptors, and close them...
//   files.PutInPlace();   // both renamed onto their names under the folder's lock
//
// Two programs putting the same set of names in place leave the whole set of one of them, never
// a mix. A scratch file not put in place is removed when the object ends, whatever failed, while
// it is still the file made (FolderHandle::RemoveIfHolds).
//
// A scratch file is written only through the descriptor it was made with, never opened again by
// its name: in a folder others may write to, another user can put a link or a FIFO at that name
// once the file is made, and whatever the name leads to is not the program's to write.
//
// A save leaves the file it goes over as it was in all but what it holds: its owner, group,
// permission bits, ACL and extended attributes.
// - A regular file of the user's with no other name is replaced by a scratch file given all of
//   them (its group, its attributes and no others: not the default ACL of the folder; its bits)
//   as it is made, open to its owner alone, before a byte is written to it: what it holds is never
//   open to more users than the old file was.
// - Where no new file can have them (another user's file, a file with other names, whose other
//   names would keep the old text, a group or an attribute the user cannot give), the file itself
//   is written over, through a descriptor opened as it is staged without following a link, once
//   the whole document is ready: until then it is held in memory. What the file held is read
//   through that descriptor before the first byte is written, and put back when the write fails.
// - A file the user may not write is refused as read-only (error 75) and left as it is.
// - A link at the target that the rule for links follows (path_walk.h) is a name the user gave the
//   file it leads to, which is saved through the same rules; any other link, or anything else that
//   is no regular file, is replaced by a new file. A link on the way the rule does not follow
//   refuses the save before anything is made. Each link is opened in its folder, held open, without
//   being followed, and judged and read through that one descriptor.
// A new file gets the umask's bits and its folder's default ACL, as any new file does.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Makes the scratch file for `target` in the target's folder, new, as a regular file that this
    // program holds locked until it is put in place or removed, and returns it open for writing:
    // the whole file is written through this descriptor (the caller's to close). A file written
    // over in place (see above) is written to memory here instead. Raises error 76 when the
    // target's folder does not exist, 75 naming the target when it is read-only or no scratch file
    // can be made there. Scratch files that programs killed while saving left in the target's
    // folder are removed first (RemoveScratchFilesOfEndedPrograms): the start-up clean-up knows only the
    // program's own folders, and a user saves anywhere.
    int StageForWriting(const std::filesystem::path& target);
    // Renames every staged file onto its target, in the order staged, holding the lock of the
    // targets' folders. Raises error 75 naming the target when one cannot be put in place: a
    // folder of that name, the system's reason, or "was replaced (removed) by another program
    // while it was saved" when the file at its scratch name is not the one written, or (where
    // others may change where its path leads) the file at its target after the rename. What the
    // targets hold
    // after a failure:
    // - every file is checked before the first is renamed: a failure found then, or another
    //   program holding the lock past the wait (FolderLock, whose message asks to do `retry`
    //   again), leaves all of them as they were;
    // - where another user may change what a target's path leads to (write to its folder, or move
    //   that folder or change a folder or a link on the way to it: SavePlace::othersMayChange), the
    //   path is followed again after the rename (CompareWhereItLeads) to lead to the file put there;
    //   the folder moved away holds it then;
    // - a check the system cannot make (a failing disk, no memory) is said as the system reports it,
    //   naming the target, never as another program's doing;
    // - each file is checked again just before its own rename: a failure found then leaves its
    //   target and those after it as they were;
    // - a rename cannot check what it moves: a scratch name replaced between that check and the
    //   rename carries another program's file onto the target, which is then said to be replaced;
    // - the files before the one that failed are in place, the new files: the error is then
    //   SavedInPart, whose words say which were saved and which not ("...; T-1.rtf was saved,
    //   T-1.VLM was not");
    // - a file written over in place is checked to be still at its target just before it is
    //   written (and, where others may change where its path leads, just after). A write that
    //   fails (a disk that fills where no room could be taken first, a failing disk), or after
    //   which the path leads elsewhere, puts back what the file held: the words of a failed write
    //   end "the file is as it was"; only where putting it back fails too (or the user may not
    //   read the file) do they end "the file now holds part of the new document".
    void PutInPlace(Retry retry = Retry::Save);

private:
    // The two roads a file takes to its target.
    enum class Road {
        // A new file is made under a scratch name beside the target, written, and renamed onto it.
        Rename,
        // The file at the target is written over itself once the whole document is ready.
        WriteInPlace,
    };
    struct Entry {
        Road road;
        std::filesystem::path chosen;  // the path saved to
        std::filesystem::path target;  // the file it leads to (FindSavePlace)
        std::shared_ptr<const FolderHandle> folder;  // the target's folder, held open
        // Whether another user may change where `chosen` leads (SavePlace::othersMayChange).
        bool othersMayChange = false;
        // Road::Rename: the scratch file's name in the folder (empty once renamed onto the target),
        // and the file, open and locked while it is there.
        std::string scratch{};
        int scratchFile = -1;
        // The bits of the file it replaces (none: 0), whose setgid bit writing it may have taken off.
        mode_t bits = 0;
        // Road::WriteInPlace: the document, held in memory until it is written, and the file at the
        // target, open since it was staged.
        int document = -1;
        int file = -1;
    };
    // Stages the save to `chosen`, which goes to `place`, on the road Rename: a new scratch file,
    // given the access of the file `old` (status `st`) it replaces, if any. Returns it open for
    // writing; -1 (and nothing staged) when that access cannot be given.
    int StageNewFile(const std::filesystem::path& chosen, const SavePlace& place, int old, const struct stat& st);
    // Stages the save to `chosen`, which goes to `place`, on the road WriteInPlace: `file`, the file
    // there (whose descriptor it takes), is written over. Returns the document in memory, open for
    // writing.
    int StageWriteInPlace(const std::filesystem::path& chosen, const SavePlace& place, int file);
    static void Close(const Entry& e);
    // What a folder is: its device and its number there.
    using FolderId = std::pair<dev_t, ino_t>;
    static FolderId IdOf(const FolderHandle& folder);
    // The handle of a staged file's folder that is the very folder `folder` holds, however its path
    // was spelt; `folder` itself when no staged file is in that folder.
    std::shared_ptr<const FolderHandle> Staged(const std::shared_ptr<const FolderHandle>& folder) const;
    // The locks of the staged files' folders, each once.
    std::vector<std::unique_ptr<FolderLock>> LockFolders(Retry retry) const;
    // Raises error 75 when the file cannot be put in place: the file at its scratch name is not
    // the one written, or its target is a folder.
    static void CheckReadyToPutInPlace(const Entry& e);
    // Renames the file onto its target (checked just before and, where others may change where
    // the target's path leads, just after); returns what went wrong in words, or nothing.
    static std::string RenameOntoTarget(Entry& e);
    // Writes the document over the file itself (checked to be still at the target just before and,
    // where others may change where the target's path leads, just after); returns what went wrong in
    // words, or nothing.
    static std::string WriteOverInPlace(const Entry& e);
    // Raises error 75 for the file `failed`, which was not put in place for `why`: SavedInPart,
    // naming the files saved and those not, when files before it were put in place.
    [[noreturn]] void RaiseNotPutInPlace(std::size_t failed, const std::string& why) const;
    std::vector<Entry> entries_;
};

// Error 75 of StagedFiles::PutInPlace when a file could not be put in place after those before it
// were: those are the new files, it and the rest are not, as its description says.
class SavedInPart : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// The moments of a save at which a test stands in for another program that replaces a scratch
// file by its name: once the file is made (before anything is written to it), and once it is
// written (before it is put in place; AtRename: after it has been checked, just before the rename).
// LinkJudged: a link on the way to the file saved, or at its name, has been judged to be followed
// (path_walk.h), and is not yet read; the path is the link's, as the walk reached it.
// AtWriteOver: a file written over in place, once the files are checked, just before its own
// check and the write; the path is then the target's.
// SavedOverSeen: the regular file at the name saved to has been looked at and is not yet opened;
// SavedOverOpened: it is open and its status not yet read. The path is the target's, onto which
// a test stands in for another program's save renaming its own file.
enum class StagingMoment { Made, Written, AtRename, LinkJudged, AtWriteOver, SavedOverSeen, SavedOverOpened };
using StagingHook = std::function<void(StagingMoment, const std::filesystem::path& scratch)>;
// Sets the hook called at those moments (an empty one: none) and returns the one set before.
StagingHook SetStagingHookForTesting(StagingHook hook);
// Calls the hook set, if any: the save calls it at each of those moments.
void CallStagingHook(StagingMoment moment, const std::filesystem::path& path);

}  // namespace tmm::rt
