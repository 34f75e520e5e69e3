#pragma once
// Bearing records of the shipped catalogue, decoded by the part-number processor (no data sheet
// written), for the preload computations' tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/part_number_processor.h"
#include "catalogue/processor_ui.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "support/files.h"
#include "support/recording_messages.h"

namespace tmm::testing {

struct SilentProcessorUi : Recording<catalogue::ProcessorUi> {
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

class CatalogueBearings {
public:
    CatalogueBearings() {
        for (const char* folder : {"Data Tables", "overlays"})  // overlays: the separators' drawings
            std::filesystem::copy(std::filesystem::path(TMM_CONTENT_DIR) / folder, scratch_.path() / folder,
                                  std::filesystem::copy_options::recursive);
    }
    // The record of `partNumber` as the processor leaves it in US units; fails the test on any
    // message of the processor.
    BearingRecord Bearing(const std::string& partNumber) {
        State s{rt::InstallFolder(scratch_.path())};
        s.units.unitSystem = "US";
        ApplyUnitSystem(s.units, "US");
        SilentProcessorUi ui;
        s.bearing.partNumber = partNumber;
        catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber, [](State&, const catalogue::ProcessingRun&) {});
        EXPECT_TRUE(ui.boxes.empty()) << partNumber << ": " << (ui.boxes.empty() ? "" : ui.boxes.front().prompt);
        return s.bearing;
    }

private:
    ScratchFolder scratch_{"tmm-preload-catalogue-"};
};

}  // namespace tmm::testing
