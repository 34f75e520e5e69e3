#pragma once
// Who may write to a folder besides its owner, read from its mode and, where it has one, its POSIX
// access ACL. With an ACL the mode's group bits are the ACL's mask, not what the folder's group
// may do: the users and groups the ACL names, and the folder's group, may write when their entry
// and the mask both let them.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tmm::rt {

// The kinds of entry of an access ACL, numbered as the system stores them.
enum class AclTag : std::uint16_t {
    Owner = 0x01,
    User = 0x02,
    OwningGroup = 0x04,
    Group = 0x08,
    Mask = 0x10,
    Others = 0x20
};

struct AclEntry {
    AclTag tag;
    unsigned perm;    // read 4, write 2, search 1
    unsigned id = 0;  // the user (User) or group (Group) named
};

// A folder's owner, group and mode, and its access ACL's entries (none: the mode says it all).
struct FolderStatus {
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::vector<AclEntry> acl = {};
};

// Reads the status of the folder open as `fd` (as a path only, O_PATH, too), or of what is at
// `path` (a link there is read itself, never followed): 0, or the error number that kept it from
// being read (a damaged ACL: EINVAL). A file system that keeps no ACLs, or a folder without one,
// gives no entries.
int ReadFolderStatus(int fd, FolderStatus& status);
int ReadFolderStatus(const std::filesystem::path& path, FolderStatus& status);

// Who besides its owner may write to a folder (make, rename or remove what lies in it).
struct FolderWriters {
    bool everyone = false;
    std::vector<gid_t> groups;  // the folder's own group first, when it may
    std::vector<uid_t> users;   // the users its ACL names (never its owner)
};
FolderWriters WritersOf(const FolderStatus& folder);

// Whether this user may write to the file (or folder) of `status` (a file's status is read as a
// folder's), judged by its mode and ACL alone, as the system judges a user: by the owner's bits
// when the user owns it, else the ACL's entry naming the user, else the entries of the user's
// groups, else the bits of all others. The superuser is judged as any user: a file its owner
// made read-only is read-only to every user.
bool UserMayWrite(const FolderStatus& status);

}  // namespace tmm::rt
