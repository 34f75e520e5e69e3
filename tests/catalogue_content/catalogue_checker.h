#pragma once
// Checks the catalogue of an installation folder ("Data Tables" and "overlays") against what
// the part-number processor, the catalogue search and the overlay reader expect of it. Tables
// are read with the runtime's numbered files, field by field, as the program reads them.
#include <filesystem>
#include <string>
#include <vector>

namespace tmm::testing {

// Every violation found, each as "<file>: <what>"; empty when the catalogue is sound.
std::vector<std::string> CheckCatalogue(const std::filesystem::path& installFolder);

}  // namespace tmm::testing
