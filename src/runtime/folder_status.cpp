#include "runtime/folder_status.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "runtime/system_calls.h"

namespace tmm::rt {

namespace {

static_assert(static_cast<unsigned>(AclTag::Owner) == ACL_USER_OBJ &&
              static_cast<unsigned>(AclTag::User) == ACL_USER &&
              static_cast<unsigned>(AclTag::OwningGroup) == ACL_GROUP_OBJ &&
              static_cast<unsigned>(AclTag::Group) == ACL_GROUP &&
              static_cast<unsigned>(AclTag::Mask) == ACL_MASK &&
              static_cast<unsigned>(AclTag::Others) == ACL_OTHER);

constexpr const char* kAccessAcl = "system.posix_acl_access";

unsigned Little16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
unsigned Little32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24);
}

// The ACL as the system stores it: a version (2), then entries of tag, permissions and id, each
// little-endian whatever the machine.
bool Parse(const unsigned char* bytes, std::size_t size, std::vector<AclEntry>& entries) {
    constexpr std::size_t kHeader = 4, kEntry = 8;
    if (size < kHeader || (size - kHeader) % kEntry != 0 || Little32(bytes) != POSIX_ACL_XATTR_VERSION)
        return false;
    for (std::size_t at = kHeader; at < size; at += kEntry) {
        const unsigned tag = Little16(bytes + at);
        if (tag != ACL_USER_OBJ && tag != ACL_USER && tag != ACL_GROUP_OBJ && tag != ACL_GROUP &&
            tag != ACL_MASK && tag != ACL_OTHER)
            return false;
        entries.push_back({static_cast<AclTag>(tag), Little16(bytes + at + 2), Little32(bytes + at + 4)});
    }
    return true;
}

// `get` reads the ACL's bytes as getxattr does.
int ReadAcl(const std::function<ssize_t(void*, std::size_t)>& get, std::vector<AclEntry>& entries) {
    entries.clear();
    // No value is longer than the system's limit: one read gets it all.
    std::vector<unsigned char> bytes(XATTR_SIZE_MAX);
    const ssize_t size = get(bytes.data(), bytes.size());
    if (size < 0) return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
    if (!Parse(bytes.data(), static_cast<std::size_t>(size), entries)) {
        entries.clear();
        return EINVAL;
    }
    return 0;
}

void Take(const struct stat& st, FolderStatus& status) {
    status.owner = st.st_uid;
    status.group = st.st_gid;
    status.mode = st.st_mode;
}

}  // namespace

int ReadFolderStatus(int fd, FolderStatus& status) {
    struct stat st {};
    if (sys::Fstat(fd, &st) != 0) return errno;
    Take(st, status);
    const auto readFrom = [&status](int from) {
        return ReadAcl([from](void* to, std::size_t size) { return sys::Fgetxattr(from, kAccessAcl, to, size); },
                       status.acl);
    };
    const int error = readFrom(fd);
    if (error != EBADF) return error;
    // A handle opened as a path only (O_PATH) has no attributes to read: the folder it holds is
    // opened through it, so what is read is that very folder's.
    const int folder = sys::Openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    const int again = readFrom(folder);
    ::close(folder);
    return again;
}

int ReadFolderStatus(const std::filesystem::path& path, FolderStatus& status) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    Take(st, status);
    return ReadAcl(
        [&path](void* to, std::size_t size) { return ::lgetxattr(path.c_str(), kAccessAcl, to, size); },
        status.acl);
}

FolderWriters WritersOf(const FolderStatus& folder) {
    FolderWriters writers;
    writers.everyone = (folder.mode & S_IWOTH) != 0;
    if (folder.acl.empty()) {
        if ((folder.mode & S_IWGRP) != 0) writers.groups.push_back(folder.group);
        return writers;
    }
    // Without a mask (an ACL of the three entries the mode has) each entry stands as it is.
    unsigned mask = ACL_READ | ACL_WRITE | ACL_EXECUTE;
    for (const AclEntry& e : folder.acl)
        if (e.tag == AclTag::Mask) mask = e.perm;
    // The mode's group bits, should the ACL have no entry for the folder's group.
    bool groupWrites = (folder.mode & S_IWGRP) != 0;
    for (const AclEntry& e : folder.acl) {
        const bool writes = (e.perm & mask & ACL_WRITE) != 0;
        if (e.tag == AclTag::OwningGroup) groupWrites = writes;
        if (e.tag == AclTag::Group && writes) writers.groups.push_back(e.id);
        // The owner is judged by the owner's entry, never by one naming the owner.
        if (e.tag == AclTag::User && writes && e.id != folder.owner) writers.users.push_back(e.id);
    }
    if (groupWrites) writers.groups.insert(writers.groups.begin(), folder.group);
    return writers;
}

bool UserMayWrite(const FolderStatus& status) {
    const uid_t user = ::geteuid();
    if (status.owner == user) return (status.mode & S_IWUSR) != 0;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(
        static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    groups.push_back(::getegid());
    const auto isTheUsers = [&groups](gid_t group) {
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    };
    if (status.acl.empty()) return (status.mode & (isTheUsers(status.group) ? S_IWGRP : S_IWOTH)) != 0;
    unsigned mask = ACL_READ | ACL_WRITE | ACL_EXECUTE;
    for (const AclEntry& e : status.acl)
        if (e.tag == AclTag::Mask) mask = e.perm;
    for (const AclEntry& e : status.acl)
        if (e.tag == AclTag::User && e.id == user) return (e.perm & mask & ACL_WRITE) != 0;
    // Of the user's groups, any entry that lets it write does; a group entry that matches and
    // does not leaves the user out, whatever all others may.
    bool inAGroup = false;
    for (const AclEntry& e : status.acl) {
        if ((e.tag == AclTag::OwningGroup && isTheUsers(status.group)) ||
            (e.tag == AclTag::Group && isTheUsers(e.id))) {
            if ((e.perm & mask & ACL_WRITE) != 0) return true;
            inAGroup = true;
        }
    }
    return !inAGroup && (status.mode & S_IWOTH) != 0;
}

}  // namespace tmm::rt
