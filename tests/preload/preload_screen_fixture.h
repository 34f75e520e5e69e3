#pragma once
// The program over the shipped content with a bearing made current by the part-number processor,
// for the preload screens' tests.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/screens/processor_screens.h"
#include "shared/unit_settings.h"
#include "support/program_fixture.h"

namespace tmm::testing {

class PreloadScreenTest : public ProgramTest {
protected:
    PreloadScreenTest() {
        CopyContent("Data Tables");
        CopyContent("overlays");
        CopyContent("pictures");
        Units("US");
    }
    void Units(const std::string& system) {
        state().units.unitSystem = system;
        ApplyUnitSystem(state().units, system);
    }
    // Processes `partNumber` as the entry screen does; fails on any message.
    void Enter(const std::string& partNumber) {
        state().bearing.partNumber = partNumber;
        catalogue::ProcessCurrentPartNumber(program);
        ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    }
};

}  // namespace tmm::testing
