#pragma once
// Who is in which group, as a test gives it without changing the system's databases.
#include <utility>

#include "runtime/program_folders.h"

namespace tmm::testing {

// Sets who is in which group (rt::GroupMembers) for as long as it lives.
class GroupsGiven {
public:
    explicit GroupsGiven(rt::GroupMembers members) : before_(rt::SetGroupMembersForTesting(std::move(members))) {}
    ~GroupsGiven() { rt::SetGroupMembersForTesting(before_); }
    GroupsGiven(const GroupsGiven&) = delete;
    GroupsGiven& operator=(const GroupsGiven&) = delete;

private:
    rt::GroupMembers before_;
};

}  // namespace tmm::testing
