/*
 * Builds the shared state, with its folders taken from the installation root and a clock that
 * falls back to the state's own system clock, and guards the working folder: WorkFolderFor hands
 * it out by handle or raises a path or file access error naming the file, and NoticeWorkFolderGone
 * turns a folder found gone into no folder at all.
 */
#include "shared/state.h"

#include "runtime/errors.h"

namespace tmm {

// install is declared before folders, so it is initialised first and install.root() is ready when
// folders is built.
State::State(rt::InstallFolder folder, const rt::Clock* clock)
    : install(std::move(folder)),
      folders(rt::ProgramFolders::InInstallation(install.root())),
      clock_(clock ? clock : &systemClock_) {}

rt::FolderHandle State::WorkFolderFor(const std::string& name) const {
    if (folders.work.empty())
        rt::Raise(rt::err::PathFileAccess, rt::ErrorDescription(rt::err::PathFileAccess) + " (" + name +
                                               ": the program has no folder for its working files)");
    if (WorkFolderGone())
        rt::Raise(rt::err::PathFileAccess,
                  rt::ErrorDescription(rt::err::PathFileAccess) + " (" + name +
                      ": the program's folder for its working files, " + folders.work.string() +
                      ", was moved or removed while the program ran)");
    if (folders.workFolder) return rt::FolderHandle(folders.workFolder->handle(), folders.work);
    return rt::FolderHandle(folders.work);
}

bool State::WorkFolderGone() const {
    return !folders.work.empty() && folders.workFolder && !folders.workFolder->StillThere();
}

std::string State::NoticeWorkFolderGone() {
    if (!WorkFolderGone()) return {};
    const std::string text = "Tarnova MM's folder for its working files, " + folders.work.string() +
                             ", was moved or removed while the program ran, so it cannot make data sheets "
                             "or save graph reports until it is started again.";
    // Clearing the path makes WorkFolderGone false from here on, so this text is returned only
    // once, and WorkFolderFor then takes its no-folder branch.
    folders.work.clear();
    return text;
}

void State::SetClock(const rt::Clock* clock) { clock_ = clock ? clock : &systemClock_; }

}  // namespace tmm
