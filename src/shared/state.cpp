#include "shared/state.h"

#include "runtime/errors.h"

namespace tmm {

State::State(rt::InstallFolder folder, const rt::Clock* clock)
    : install(std::move(folder)),
      folders(rt::ProgramFolders::InInstallation(install.root())),
      clock_(clock ? clock : &systemClock_) {}

std::filesystem::path State::WorkFile(const std::string& name) const {
    if (folders.work.empty())
        rt::Raise(rt::err::PathFileAccess, rt::ErrorDescription(rt::err::PathFileAccess) + " (" + name +
                                               ": the program has no folder for its working files)");
    return rt::FindIgnoringCase(folders.work, name);
}

void State::SetClock(const rt::Clock* clock) { clock_ = clock ? clock : &systemClock_; }

}  // namespace tmm
