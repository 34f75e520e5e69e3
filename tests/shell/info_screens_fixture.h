#pragma once
// A program on the headless backend over its own temporary installation folder, with helpers to
// lay out the files the information screens read.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "ui/program.h"
#include "support/files.h"
#include "shell/screens/form3_main_menu.h"
#include "ui/form.h"
#include "ui/headless.h"

namespace tmm::testing {


class InfoScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratch.path();
        program = std::make_unique<Program>(backend, rt::InstallFolder(root));
    }
    void TearDown() override { program.reset(); }

    // Copies a file or folder of the shipped content into the installation folder.
    void CopyContent(const std::string& relative) {
        auto from = std::filesystem::path(TMM_CONTENT_DIR) / relative;
        auto to = root / relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    }
    // Writes the header of a bitmap of the given size in pixels (enough for its natural size).
    void WriteBitmap(const std::string& relative, int widthPx, int heightPx) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        auto le32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto le16 = [&](std::uint16_t v) {
            out.put(static_cast<char>(v & 0xFF));
            out.put(static_cast<char>(v >> 8));
        };
        out.write("BM", 2);
        le32(54);
        le32(0);
        le32(54);
        le32(40);
        le32(static_cast<std::uint32_t>(widthPx));
        le32(static_cast<std::uint32_t>(heightPx));
        le16(1);
        le16(24);
        for (int i = 0; i < 6; ++i) le32(0);
    }
    void WriteText(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Install() const { return root.string(); }

    ui::HeadlessBackend backend;
    tmm::testing::ScratchFolder scratch{"tmm_info_"};
    std::filesystem::path root;
    std::unique_ptr<Program> program;
};

}  // namespace tmm::testing
