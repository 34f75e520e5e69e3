#include "shell/new_job.h"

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

    // The inch copies of the sizes and the pound copies of the loads stay as they were.
    s.sizes.sizeMinBore = 0;
    s.sizes.sizeMaxOd = 0;
    s.sizes.sizeMinHeight = 0;
    s.sizes.sizeMaxHeight = 0;
    s.sizes.isSizeEntered = 0;

    s.loads.radialLoad = 0;
    s.loads.axialLoad = 0;
    s.loads.momentLoad = 0;
    s.loads.speedRpm = 0;
    s.loads.hasLoadCase = 0;
    s.loads.isLoadLifeMode = 0;

    for (auto& row : s.search.searchResults)
        for (auto& cell : row) cell.clear();
    s.search.resultRowCount = 0;
    s.search.conditions = {};

    s.life.l10LifeRevs = 0;
    s.life.l10LifeHours = 0;
    s.life.staticSafetyFactor = 0;

    s.info.customPictureFile.clear();

    // Every field of the application form but its two keyword fields; the filled flags stay.
    ApplicationFormData kept;
    kept.appFormProjectType = std::move(s.appForm.appFormProjectType);
    kept.appFormUsage = std::move(s.appForm.appFormUsage);
    kept.appFormFilledFlags = s.appForm.appFormFilledFlags;
    s.appForm = std::move(kept);
}

}  // namespace tmm::shell
