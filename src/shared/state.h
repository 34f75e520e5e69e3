#pragma once
// The program-wide state: every shared record the screens and procedures read and write, and the
// runtime services they use (numbered files, the installation folder, the clock). The program
// holds one; each test makes a fresh one.
#include <string>

#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/paths.h"
#include "runtime/program_folders.h"
#include "shared/application_form_data.h"
#include "shared/axial_play_results.h"
#include "shared/bearing_record.h"
#include "shared/deflection_records.h"
#include "shared/extras_switches.h"
#include "shared/graph_records.h"
#include "shared/info_pages.h"
#include "shared/life_results.h"
#include "shared/selection_records.h"
#include "shared/solver_records.h"
#include "shared/thermal_fit_results.h"
#include "shared/unit_settings.h"
#include "shared/user_info.h"

namespace tmm {

struct State {
    explicit State(rt::InstallFolder folder, const rt::Clock* clock = nullptr);

    // Shared records.
    BearingRecord bearing;
    UnitSettings units;
    UserInfo user;
    ExtrasSwitches extras;
    StyleSelection style;
    SizeEnvelope sizes;
    LoadCase loads;
    SearchResultList search;
    LifeResults life;
    SolverInputs solverIn;
    ContactConstants contact;
    SolverResults solverOut;
    GraphSeries graphSeries;
    GraphAxes graphAxes;
    DeflectionGraphRecord deflectionGraph;
    ThermalFitResults thermalFit;
    AxialPlayResults axialPlay;
    DeflectionConstants deflection;
    DeflectionEntries deflectionEntries;
    ApplicationFormData appForm;
    InfoScreens info;
    // Full path of the last report saved through a Save dialog (attached by the mail command).
    std::string lastSavedFileName;
    // The bearing processed last when the working folder could not take its data sheet (a folder
    // at one of the sheet's names, the folder moved away): its part number, and why, in the words
    // the processor said it with. Empty after a run that made its sheet or left no bearing.
    struct SheetNotMade {
        std::string partNumber;
        std::string why;
    } dataSheetNotMade;
    // Shapes written to the RTF document being written (file 1) since its header: each shape's
    // z-order, so that every viewer stacks later shapes above earlier ones.
    int rtfShapeCount = 0;

    // Runtime services.
    rt::InstallFolder install;
    // Where this program writes its working files and its settings: the installation folder
    // unless the program is given folders of its own at start-up.
    rt::ProgramFolders folders;
    // The working folder by its handle, to make, read, rename and remove the working file `name`
    // ("DATA.RTF") in: what another program puts at the folder's path meanwhile is never touched.
    // Raises error 75 naming the file when the program has no working folder, or when the folder
    // made at start-up is no longer the one at its path (moved or removed while the program ran).
    rt::FolderHandle WorkFolderFor(const std::string& name) const;
    // Whether the working folder made at start-up was moved or removed while the program ran
    // (its path now leads nowhere, or to another folder).
    bool WorkFolderGone() const;
    // When the working folder is found gone: from then on the program has none, as one that found
    // none at start-up, and what it says about that, once, is returned; empty otherwise.
    std::string NoticeWorkFolderGone();
    rt::Files files;
    const rt::Clock& clock() const { return *clock_; }
    void SetClock(const rt::Clock* clock);

private:
    rt::SystemClock systemClock_;
    const rt::Clock* clock_;
};

}  // namespace tmm
