#pragma once
// A fresh installation folder of its own for each test (tests run in parallel) and a state on it.
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/state.h"
#include "support/files.h"

namespace tmm::testing {

class TempFolder : public tmm::testing::ScratchFolder {
public:
    TempFolder() : ScratchFolder("tmm-shell-") {}

    void Write(const std::string& name, std::string_view bytes) const {
        std::filesystem::create_directories((path() / name).parent_path());
        tmm::testing::WriteBytes(path() / name, std::string(bytes));
    }
    std::string Read(const std::string& name) const { return tmm::testing::ReadBytes(path() / name); }
};

}  // namespace tmm::testing
