#pragma once
// A temporary installation folder holding the test catalogue, a fresh program state in US units,
// and a UI stand-in that records what the processor shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "catalogue/processor_ui.h"
#include "shared/state.h"
#include "support/files.h"
#include "support/recording_messages.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;

struct RecordingUi : Recording<ProcessorUi> {
    using Box = RecordedMsgBox;
    int entryScreenShown = 0;
    std::string mainMenuLabel = "(untouched)";

    void ShowPartNumberEntry() override { ++entryScreenShown; }
    void SetMainMenuPartNumber(const std::string& partNumber) override { mainMenuLabel = partNumber; }
    void Reset() { *this = RecordingUi{}; }
};

// The small test catalogue: a few sizes per section whose rows make the worked examples hold.
inline std::filesystem::path FixtureCatalogue() {
    return std::filesystem::path(TMM_TEST_DATA_DIR) / "fixture";
}

class ProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        std::filesystem::copy(FixtureCatalogue() / "Data Tables", root_ / "Data Tables",
                              std::filesystem::copy_options::recursive);
        // The drawings its separators name.
        std::filesystem::copy(std::filesystem::path(TMM_CONTENT_DIR) / "overlays", root_ / "overlays",
                              std::filesystem::copy_options::recursive);
        state_ = std::make_unique<State>(rt::InstallFolder(root_));
        state_->units.unitSystem = "US";
        ApplyUnitSystem(state_->units, "US");
    }
    void TearDown() override { state_.reset(); }

    State& state() { return *state_; }
    BearingRecord& bearing() { return state_->bearing; }
    std::filesystem::path Table(const std::string& name) { return root_ / "Data Tables" / name; }

    // Runs the processor the way the entry screen does: the shared part number itself.
    void Process(const std::string& typed, const std::string& zOption = "") {
        ui.Reset();
        bearing().partNumber = typed;
        bearing().zSeparatorOption = zOption;
        ProcessPartNumber(state(), ui, bearing().partNumber, [this](State&, const ProcessingRun& run) {
            ++dataSheets;
            lastRun = run;
        });
    }

    RecordingUi ui;
    int dataSheets = 0;
    ProcessingRun lastRun;
    tmm::testing::ScratchFolder scratch_{"tmm_catalogue_"};
    std::filesystem::path root_;
    std::unique_ptr<State> state_;
};

}  // namespace tmm::testing
