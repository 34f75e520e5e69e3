#include "shell/new_job.h"

#include "shared/entered_values.h"

namespace tmm::shell {

void ClearForNewJob(State& s) {
    BearingRecord& b = s.bearing;
    b.partNumber.clear();
    b.styleLetter.clear();
    b.separatorCode.clear();
    b.fitupCode.clear();
    b.boreIn = 0;
    b.outerDiameterIn = 0;
    b.widthIn = 0;
    b.pitchDiameterIn = 0;
    b.momentArmDiameterIn = 0;
    b.ballDiameterIn = 0;
    b.grooveRadiusIn = 0;
    b.stdClearanceMinIn = 0;
    b.stdClearanceMaxIn = 0;
    b.ballCount = 0;

    s.style.styleTitle.clear();
    s.style.styleFamily.clear();
    s.style.isStyleChosen = 0;

    // Each size and load with its inch or pound copy: the two never part.
    StoreSizes(s.sizes, s.units, {});
    s.sizes.isSizeEntered = 0;

    StoreLoads(s.loads, s.units, 0, 0, 0);
    StoreSpeed(s.loads, 0);
    s.loads.hasLoadCase = 0;
    s.loads.isLoadLifeMode = 0;

    for (auto& row : s.search.searchResults)
        for (auto& cell : row) cell.clear();
    s.search.resultRowCount = 0;
    s.search.conditions = {};
    s.search.chosen = {};

    s.life.l10LifeRevs = 0;
    s.life.l10LifeHours = 0;
    s.life.l10LifeHoursFigure = 0;
    s.life.staticSafetyFactor = 0;

    // A new job starts the deflection screen from its defaults, whatever bearing comes next.
    s.deflectionEntries = {};

    s.info.customPictureFile.clear();

    // Every field of the application form but its two keyword fields; the filled flags stay.
    ApplicationFormData kept;
    kept.appFormProjectType = std::move(s.appForm.appFormProjectType);
    kept.appFormUsage = std::move(s.appForm.appFormUsage);
    kept.appFormFilledFlags = s.appForm.appFormFilledFlags;
    s.appForm = std::move(kept);
}

}  // namespace tmm::shell
