#pragma once
// Where a running program keeps what it writes. The installation folder is read and never needed
// for writing: the data sheet's working files and the drawing logs live in a folder of the running
// program's own, under the user's runtime or cache folder, which no other program writes into or
// removes from; SETTINGS.INI stays in the installation folder where that can be written, and goes
// to the user's configuration folder where it cannot.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/folder_status.h"
#include "runtime/path_walk.h"

namespace tmm::rt {

class WorkFolder;

struct ProgramFolders {
    // The running program's own folder for its working files ("DATA.RTF", "CONDENSED.DAT", the
    // drawing logs of saved reports).
    std::filesystem::path work;
    // The working folder made at start-up, held locked for as long as the program runs; none when
    // `work` is a folder given otherwise (the installation folder, a test's).
    std::shared_ptr<const WorkFolder> workFolder;
    // The folder SETTINGS.INI is written to; it is read from there, or from the installation
    // folder as long as it has not been written there.
    std::filesystem::path settings;

    // Everything in the installation folder, as a program whose folder can be written (and every
    // test that gives its program a scratch copy of the installation) keeps it.
    static ProgramFolders InInstallation(const std::filesystem::path& root);
};

// The user's own folders, as the desktop names them.
struct UserFolders {
    std::filesystem::path runtime;    // $XDG_RUNTIME_DIR; empty when not set
    std::filesystem::path cache;      // $XDG_CACHE_HOME, else ~/.cache
    std::filesystem::path config;     // $XDG_CONFIG_HOME, else ~/.config
    std::filesystem::path documents;  // where the save dialogs fall back to

    static UserFolders FromEnvironment();
};

// Whether a file can be created in `folder` (tried, not guessed from its permissions). The file
// tried is made under a name the system finds free, so a name that another program has taken (a
// program of the same process number in a sandbox of its own) never makes a folder look
// read-only.
bool CanWriteIn(const std::filesystem::path& folder);

// Why someone other than the user (and root) can move an entry of `entryOwner` (by default the
// user's) that lies in a folder of this status away, in words; empty when no one can. The user's own
// folders and the system's (root's) keep what lies in them when no one else may write to them (by
// their mode and their access ACL: WritersOf), or, for an entry of the user's or root's, when they
// are sticky (as /tmp is), where only an entry's owner moves it. A folder the user's own group
// (`userGroup`) may write to is the user's alone only while no other user is in that group
// (GroupMembers); any other group, another user, or everyone, may move what is in it.
std::string WhoElseCanMoveIn(const FolderStatus& folder, uid_t user, gid_t userGroup);
std::string WhoElseCanMoveIn(const FolderStatus& folder, uid_t user, gid_t userGroup, uid_t entryOwner);

// The names of a path still to be looked up one at a time, as the system follows a path: a link's
// text met on the way is put in front of the names after it (Push), and Next gives the next name.
class NamesToLookUp {
public:
    void Push(const std::filesystem::path& path) {
        std::vector<std::string> names;
        for (const std::filesystem::path& name : path.relative_path()) names.push_back(name.string());
        rest_.insert(rest_.end(), names.rbegin(), names.rend());
    }
    bool Empty() const { return rest_.empty(); }
    std::string Next() {
        std::string name = std::move(rest_.back());
        rest_.pop_back();
        return name;
    }

private:
    std::vector<std::string> rest_;  // the next one last
};

// The users in a group, by number, as the system's databases say: each user whose primary group
// it is, and each its member list names (a name no user has is counted as -1, a user of its own).
// Nothing when a database could not be read: the group then counts as shared.
using GroupMembers = std::function<std::optional<std::vector<uid_t>>(gid_t group)>;
// Sets how a group's users are found (an empty one: from the system's databases) and returns the
// one set before: a test gives a group the users it needs without changing those databases.
GroupMembers SetGroupMembersForTesting(GroupMembers members);

// The running program's own working folder under a base folder of the user's, created at start
// and removed, with all it holds, at the end. Its name ("<machine tag>-<six letters>", made by
// the system as a new folder) is unique by construction, whatever the program's process number:
// programs in sandboxes share those. A lock held on the folder for as long as its program runs
// tells it from one left by a program that was killed; the lock is held before the folder gets
// the name a clean-up looks at, and a folder is removed only by whoever holds its lock, and only
// while it is still the locked folder at its path. The folder is made and opened in the base
// folder by the base's handle, and taken only when what is opened is the folder made (the user's,
// closed to others, empty): a folder put at its name meanwhile is left alone. The base folder is
// used only when it is the user's own real folder (not a link) that no one else can enter, in a
// folder no other user can move it out of: each folder on the way to it (each it lies in, and each
// a link on its path lies in) is the user's own or the system's, and either closed to others or
// sticky (as /tmp is) (WhoElseCanMoveIn), and each link on its path is the user's own or the
// system's.
class WorkFolder {
public:
    explicit WorkFolder(const std::filesystem::path& base);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Empty when no folder could be made; problem() then names the base folder and says why.
    const std::filesystem::path& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    // Whether the folder made is still the one at path(): false once it was moved or removed, or
    // its base replaced (by a link to another folder, say), so that path() leads elsewhere.
    bool StillThere() const;
    // The folder made, open and locked: its files are made and removed through it (FolderHandle),
    // wherever it was moved meanwhile. -1 when none was made.
    int handle() const { return lock_; }

private:
    void MakeIn(int baseFd, const std::filesystem::path& base);

    std::filesystem::path path_;
    std::string problem_;
    int lock_ = -1;
};

// Called, when set, the moment a working folder has been made and before it is opened, with the
// folder's path: a test puts another folder at that path just then. An empty one stops it.
using WorkFolderMadeHook = std::function<void(const std::filesystem::path& made)>;
void SetWorkFolderMadeHookForTesting(WorkFolderMadeHook hook);

// Removes the folders under `base` left by programs that no longer run: those whose lock can be
// taken, removed while it is held. Returns how many.
int RemoveWorkFoldersOfEndedPrograms(const std::filesystem::path& base);

// The folders of a program started from `installRoot`, and its start-up clean-up: its own working
// folder is made under the user's runtime folder (else cache folder, else the temporary folder),
// and the scratch files and working folders of programs that are gone are removed from every
// folder this program writes to.
class ProgramStart {
public:
    ProgramStart(const std::filesystem::path& installRoot, const UserFolders& user);

    const ProgramFolders& folders() const { return folders_; }
    // What the program cannot do, in words, for one message at start-up, naming every folder
    // tried for the working files and what was wrong with each; empty when all is well.
    const std::string& problem() const { return problem_; }

private:
    std::shared_ptr<WorkFolder> work_;
    ProgramFolders folders_;
    std::string problem_;
};

}  // namespace tmm::rt
