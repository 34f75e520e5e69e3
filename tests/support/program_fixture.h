#pragma once
// The one fixture of screen tests: the program on the headless backend over a scratch
// installation folder of its own (tests run in parallel), with the clock fixed at
// 12/12/2026 1:05:09 PM. The folder starts with the start screen's and the main menu's pictures
// (a missing one is said in a message box); a test copies the other parts of content/ it needs.
// The backend records message boxes and answers them and the common dialogs from its scripts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/clock.h"
#include "support/files.h"
#include "ui/headless.h"
#include "ui/program.h"

namespace tmm::testing {

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        CopyContent("icons");
        for (const char* picture : {"background.jpg", "logo.bmp", "saltire.bmp", "islands.jpg"})
            CopyContent(std::string("bkground/") + picture);
    }
    // Copies a file or folder of the shipped content (a path relative to content/, "" for all of
    // it) into the installation folder.
    void CopyContent(const std::string& relative = {}) const {
        const auto from = std::filesystem::path(TMM_CONTENT_DIR) / relative;
        const auto to = relative.empty() ? root : root / relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(
            from, to,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Writes the header of a 24-bit bitmap of the given size in pixels (enough for its natural size).
    void WriteBitmap(const std::string& relative, int widthPx, int heightPx) const {
        std::string b = "BM";
        auto le32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto le16 = [&](std::uint16_t v) {
            b.push_back(static_cast<char>(v & 0xFF));
            b.push_back(static_cast<char>(v >> 8));
        };
        le32(54);
        le32(0);
        le32(54);
        le32(40);
        le32(static_cast<std::uint32_t>(widthPx));
        le32(static_cast<std::uint32_t>(heightPx));
        le16(1);
        le16(24);
        for (int i = 0; i < 6; ++i) le32(0);
        install.Write(relative, b);
    }
    State& state() { return program.state(); }

    ScratchFolder install{"tmm-program-"};  // the installation folder: install.Write, install.Read
    const std::filesystem::path root = install.path();
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    ui::HeadlessBackend backend;
    Program program{backend, rt::InstallFolder(root), &clock};
};

}  // namespace tmm::testing
