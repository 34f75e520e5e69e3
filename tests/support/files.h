#pragma once
// Reading and writing whole files byte for byte, as the tests compare them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tmm::testing {

// The file's bytes, or "" when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the file's content with `bytes`.
inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace tmm::testing
