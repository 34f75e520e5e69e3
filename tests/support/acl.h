#pragma once
// Access ACLs set as a user sets them, with setfacl (Debian package `acl`).
#include <cstdio>
#include <filesystem>
#include <string>

namespace tmm::testing {

// Adds `entry` ("u:4343:rwx") to the access ACL of `path`: "" when it was set, else what setfacl
// said.
inline std::string SetFacl(const std::filesystem::path& path, const std::string& entry) {
    const std::string command = "setfacl -m '" + entry + "' -- '" + path.string() + "' 2>&1";
    std::string said;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return "cannot run setfacl";
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) said.append(buffer, n);
    const int status = ::pclose(out);
    if (status != 0 && said.empty()) said = "setfacl failed (" + std::to_string(status) + ")";
    return status == 0 ? std::string() : said;
}

// Whether what SetFacl said means that the file system keeps no ACLs.
inline bool NoAclsIn(const std::string& said) {
    return said.find("Operation not supported") != std::string::npos;
}

}  // namespace tmm::testing
