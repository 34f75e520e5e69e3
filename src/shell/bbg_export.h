#pragma once
// The ".bbg" export: the current bearing as the input file of the maker's in-house analysis
// program. 73 lines, CR LF, code page 1252.
#include <filesystem>
#include <string>
#include <vector>

#include "shared/state.h"
#include "shared/message_port.h"

namespace tmm::shell {

inline constexpr int kBbgLineCount = 73;

// The lines of the export for the current bearing (with the free contact angle its run solves
// with) and units, without line ends.
// Without a current bearing the part number is an empty quoted text and the numbers are 0.
std::vector<std::string> BbgExportLines(const State& state);

// Writes the export to `path` through a numbered file. The lines go to a temporary file beside
// the target, which then replaces it, so the target is either the complete export or left as it
// was. Raises rt::RuntimeError on failure.
void WriteBbgFile(State& state, const std::filesystem::path& path);

// The file name the save dialog returned, with ".bbg" added when the name has no extension.
std::filesystem::path WithBbgExtension(std::filesystem::path chosen);

// File > Create BBG file, once the user has chosen the file: writes it, or shows why it could not
// be written (the program goes on; nothing is left half written). Returns whether it was written.
bool CreateBbgFile(State& state, const std::filesystem::path& chosen, MessagePort& messages);

}  // namespace tmm::shell
